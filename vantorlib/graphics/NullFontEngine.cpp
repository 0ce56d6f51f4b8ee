/*
 * Ignores the face name, so an unknown typeface cannot fail.
 */
#include "graphics/NullFontEngine.h"

#include "graphics/NullFontFace.h"

std::unique_ptr<CFontFace> CNullFontEngine::OpenFace(const std::string&, int pixelHeight)
{
	return std::make_unique<CNullFontFace>(pixelHeight);
}
