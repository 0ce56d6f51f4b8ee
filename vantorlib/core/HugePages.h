// Large buffers filled at once (a saved game's text) ask the system for huge pages: touching their memory the first
// time then costs one fault for each 2 MiB rather than one for each 4 KiB page.
#pragma once

#include <cstddef>
#include <string>

// Advises the whole 2 MiB pages inside the memory as huge pages, before it is first touched; nothing for a smaller
// buffer or a system without them.
void AdviseHugePages(void* data, std::size_t size);

// An empty text with room for at least capacity bytes, its memory advised as huge pages.
std::string MakeLargeText(std::size_t capacity);
