#include "platform/input/web/web_text_entry.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

namespace input {
namespace {

// The edit kinds as the page's listeners name them.
enum PageEdit { kReplace = 0, kCommit = 1, kCancel = 2 };

// The hidden input, made once and kept in Module.skyflingText; its events go to `entry`. Large
// enough type that a phone does not zoom the page when it takes the focus; off the screen's
// visible part, with nothing of it drawn.
EM_JS(void, skyfling_text_listen, (void* entry), {
  var field = document.createElement("input");
  field.type = "text";
  field.autocomplete = "off";
  field.spellcheck = false;
  field.setAttribute("autocapitalize", "words");
  field.setAttribute("enterkeyhint", "done");
  field.setAttribute("aria-label", "Text");
  field.style.cssText = "position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;font-size:16px;border:0;padding:0";
  var send = function (kind, text) {
    var size = lengthBytesUTF8(text) + 1, at = _malloc(size);
    stringToUTF8(text, at, size);
    _skyfling_text_edit(entry, kind, at);
  };
  var text = {field: field, open: false};
  field.addEventListener("input", function () { send(0, field.value); });
  field.addEventListener("keydown", function (e) {
    if (e.key === "Enter") { e.preventDefault(); send(1, ""); }
    if (e.key === "Escape") { e.preventDefault(); send(2, ""); }
  });
  field.addEventListener("blur", function () { if (text.open) send(1, ""); });
  document.body.appendChild(field);
  Module.skyflingText = text;
});

EM_JS(void, skyfling_text_show, (int shown, const char* value), {
  var text = Module.skyflingText;
  text.open = !!shown;
  if (shown) {
    text.field.value = UTF8ToString(value);
    text.field.focus();
  } else {
    text.field.blur();
  }
});

EM_JS(void, skyfling_text_forget, (), {
  var text = Module.skyflingText;
  if (!text) return;
  text.open = false;
  text.field.remove();
  delete Module.skyflingText;
});

}  // namespace

WebTextEntry::WebTextEntry(TextEntry& text) : text_(text) {
  skyfling_text_listen(this);
  text_.setKeyboard([](bool shown, const std::string& value) { skyfling_text_show(shown ? 1 : 0, value.c_str()); });
}

WebTextEntry::~WebTextEntry() {
  text_.setKeyboard({});
  skyfling_text_forget();
}

}  // namespace input

// The page's listeners call in with the text in memory taken over here.
extern "C" EMSCRIPTEN_KEEPALIVE void skyfling_text_edit(void* entry, int kind, char* text) {
  using Kind = input::TextEdit::Kind;
  const Kind k = kind == input::kReplace ? Kind::Replace : kind == input::kCommit ? Kind::Commit : Kind::Cancel;
  static_cast<input::WebTextEntry*>(entry)->edit({k, std::string(text)});
  std::free(text);
}
