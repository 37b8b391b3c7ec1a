// Nothing to run: the program is built from every object of one game folder's library and the
// libraries it names, so it links only if the folder names all it uses.
int main() { return 0; }
