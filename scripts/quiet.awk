# The filter of scripts/quiet.sh: progress on one line (rewritten on a terminal, tty=1, or a line
# at every tenth in a log), everything else in full.

function progress(text, fraction,    tenth) {
  if (tty) { printf "\r\033[K%s", text; shown = 1; fflush(); return }
  tenth = int(10 * fraction)
  if (tenth > last_tenth) { last_tenth = tenth; print text; fflush() }
}
function show(line) {
  if (shown) { printf "\r\033[K"; shown = 0 }
  print line
  fflush()
}
BEGIN { last_tenth = 0; max_pct = 0 }

# The tests: CTest's start lines and passes count; any other result shows with the test's
# output, which CTest prints after it, up to the next start or result.
/^Test project |^Internal ctest changing into directory/ { next }
/^ +Start +[0-9]+: / { failing = 0; next }
/^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: / {
  split($1, n, "/")
  progress("tests " n[1] "/" n[2], n[1] / n[2])
  failing = $0 !~ / Passed +[0-9.]+ sec$/
  if (failing) { line = $0; gsub(/ \.\.+ */, " ", line); show(line) }
  next
}
/^[0-9]+% tests passed/ { failing = 0 }
failing { show($0); next }

# The build: make's rule messages ("[ 42%] Building CXX object ...", "Built target ...").
/^\[ *[0-9]+%\] / {
  pct = substr($0, 2, index($0, "%") - 2) + 0
  if (pct > max_pct) max_pct = pct
  progress("build " max_pct "%", max_pct / 100)
  next
}
/^Consolidate compiler generated dependencies of target / { next }

# libFuzzer: a status line per new input or doubling of the count, the functions an input reached
# first, and the byte strings it found worth keeping in a dictionary at the end.
/^#[0-9]+\t|^\tNEW_FUNC\[/ { next }
/^###### Recommended dictionary/ { dictionary = 1 }
dictionary { if (/^###### End of recommended dictionary/) dictionary = 0; next }

/^$/ { next }
{ show($0) }
END { if (shown) printf "\n" }
