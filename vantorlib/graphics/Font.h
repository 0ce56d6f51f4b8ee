// The abstract font: every interface text is drawn, measured and shortened through one, whatever kind of font the ".gfx" files name.
//
// Fonts live in the graphics object's font tables by name; they are not loaded by load type, so Load and Unload do nothing.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/Color.h"
#include "graphics/GfxType.h"
#include "graphics/ResourceRef.h"
#include "graphics/Texture.h"

struct SVector3;

// Two signed values: a size (x the width) or a margin pair.
struct STextPair
{
	int32_t x = 0;
	int32_t y = 0;
};

class CFont : public CGfxType
{
public:
	// "name" and "effect"; other keys are reported and skipped.
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Load(CGraphics*) override {}
	void Unload(CGraphics*) override {}

	// Renders the text once into a texture of power-of-two size, over the background when there is one, and
	// answers it: the texture passed in when its size fits, else a new one. textureSize receives the texture's
	// size; boxSize gives the background's content size and receives the box the text takes.
	virtual CResourceRef<CTexture> RenderToTexture(CResourceRef<CTexture> texture, STextPair& textureSize, STextPair& boxSize,
		const std::string& text, CBaseTexture* background, int width, int height, const STextPair& border, int alignment, bool fixedSize,
		int frameCount, bool framed) = 0;
	// Draws the text as quads in the 3D scene; only bitmap fonts do.
	virtual void DrawInWorld(const std::string&, int, int, const SVector3&, const SVector3&, const SVector3&, float, float) {}
	// Draws the text on the screen in the box at (x, y) of the reference area size (the screen when 0 x 0, which
	// the font then writes into size); horizontal 0 left, 1 right, 2 centred.
	virtual void Draw(const std::string& text, int horizontal, int vertical, int x, int y, int boxWidth, int boxHeight, int marginX,
		int marginY, STextPair& size) = 0;
	virtual int GetTextHeight(const std::string& text) = 0;
	// The width of the first count characters (all of them when count is negative), trailing blanks included.
	virtual int GetTextWidth(const char* characters, int count) = 0;
	virtual int GetLineHeight() const = 0;
	// Writes into out a shortening of the text that fits the box; leaves out alone when the text fits or cannot be shortened.
	virtual void FitText(const std::string&, std::string&, int, int, const STextPair&) {}
	// The size of the text wrapped in the box; leaves the output alone for an empty text.
	virtual void MeasureText(const std::string&, int, int, const STextPair&, uint16_t&, uint16_t&) {}
	// Writes into out the lines of the text that fit the box; only bitmap fonts do.
	virtual void WrapText(const std::string&, std::string&, int, int, const STextPair&) {}
	// Saves the current colour and draws in the given one until PopColor (one level).
	virtual void PushColor(const CColor& color) = 0;
	virtual CColor GetColor() const = 0;
	virtual void PopColor() = 0;
	// The width of the letter "O".
	virtual int GetCharWidth();
	bool HasFormatting() const { return m_Formatting; }
	// Formatting is switched on whatever the argument says.
	void EnableFormatting(bool) { m_Formatting = true; }
	// A number no other font had, taken again whenever the font's face or pages are read: a text kept from an older
	// face, or from a font gone whose address this one took, is drawn again.
	uint64_t GetGeneration() const { return m_Generation; }

protected:
	void FaceChanged() { m_Generation = TakeGeneration(); }

private:
	static uint64_t TakeGeneration();

	bool m_Formatting = true;
	uint64_t m_Generation = TakeGeneration();
};
