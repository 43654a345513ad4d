// C linkage and default visibility let GetProcAddress find it by its plain name.
extern "C" __attribute__((visibility("default"))) int vey_test_answer() { return 42; }
