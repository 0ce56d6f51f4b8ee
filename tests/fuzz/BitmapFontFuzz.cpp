// Fuzz target for ".fnt" bitmap font descriptors: whatever numbers the records hold, reading keeps only glyphs that
// lie in range, and laying out and measuring a text with them never reads or writes out of bounds.

#include "core/Matrix.h"
#include "graphics/BitmapFont.h"
#include "graphics/Graphics.h"
#include "script/GraphicsSettings.h"
#include "script/TextLexer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace
{
CGraphics& FuzzGraphics()
{
	static CGraphicsSettings settings;
	static CGraphics graphics(nullptr, settings);
	return graphics;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	CBitmapFont font(FuzzGraphics());
	CTextLexer lexer(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.fnt");
	font.ReadDescriptor(lexer);
	const std::string text = "Anna V. hat\nalle \xA7Rgebannt\xA7! und AV ging; 1444 ~ {} [] |";
	std::string out;
	const STextPair border{2, 2};
	font.WrapText(text, out, 120, 200, border, false, true);
	font.FitText(text, out, 60, 40, border);
	uint16_t width = 0;
	uint16_t height = 0;
	font.MeasureText(text, 90, 300, border, width, height);
	(void)font.GetTextWidth(text.c_str(), -1);
	std::vector<SWorldLabelVertex> vertices;
	font.BuildWorldTextGeometry(vertices, text, SVector3{0, 0, 0}, SVector3{0, 1, 0}, SVector3{1, 0, 0}, 1.0f, 0);
	return 0;
}
