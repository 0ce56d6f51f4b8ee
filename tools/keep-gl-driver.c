// Keeps Mesa's software rasteriser loaded to the end of the process, for tools/sanitize.sh.
//
// swrast_dri.so keeps state of its own, made on the first draw, in its statics and frees none of it when libGLX
// unloads it at XCloseDisplay (two 56-byte blocks that point at each other; a plain SDL2 program that draws one
// triangle and frees everything shows them too). LeakSanitizer checks at exit, after the unload: the blocks then
// look lost, and their frame lies in a library no longer mapped, so no suppression can name it. Kept loaded, the
// statics still hold them and LeakSanitizer checks everything else as before. Every other library closes as usual.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <string.h>

int dlclose(void* handle)
{
	static int (*closeLibrary)(void*);
	if (closeLibrary == NULL)
		closeLibrary = (int (*)(void*))dlsym(RTLD_NEXT, "dlclose");
	struct link_map* library = NULL;
	if (dlinfo(handle, RTLD_DI_LINKMAP, &library) == 0 && library != NULL && library->l_name != NULL &&
		strstr(library->l_name, "/swrast_dri.so") != NULL)
		return 0;
	return closeLibrary(handle);
}
