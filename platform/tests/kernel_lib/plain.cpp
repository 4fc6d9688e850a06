// A library that knows nothing of modules: LoadLibrary makes its record.
extern "C" __attribute__((visibility("default"))) int KPlainAnswer() { return 42; }
