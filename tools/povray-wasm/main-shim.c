/* clang 16 names a two-argument main "__main_argc_argv" only, and
   Emscripten 3.1.6 starts the program (PROXY_TO_PTHREAD) by "main". */
extern int __main_argc_argv(int argc, char **argv);
int povray_main(int argc, char **argv) __asm__("main");
int povray_main(int argc, char **argv) { return __main_argc_argv(argc, argv); }
