/*
 * Derives every measure from one height, kept at 2 or more so that printable characters advance by
 * at least 1.
 */
#include "graphics/NullFontFace.h"

#include <algorithm>

CNullFontFace::CNullFontFace(int pixelHeight)
	: m_Height(std::max(pixelHeight, 2))
{
}

int CNullFontFace::GetAdvance(char32_t character)
{
	return character < U' ' ? 0 : m_Height / 2;
}
