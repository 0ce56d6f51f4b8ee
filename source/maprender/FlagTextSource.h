// The country flags that "@TAG" codes show in the texts of the system fonts, taken from the game's flag atlas with
// the size the bitmap fonts give them, and the money sign's picture, the bitmap fonts' symbol for it.
#pragma once

#include "graphics/InlineFlagSource.h"

class CFlagTextureMap;
class CGameGraphics;

class CFlagTextSource : public CInlineFlagSource
{
public:
	CFlagTextSource(const CFlagTextureMap& flags, CGameGraphics& graphics) : m_Flags(flags), m_Graphics(graphics) {}
	// Lets the money sign's texture go.
	~CFlagTextSource() override;
	CFlagTextSource(const CFlagTextSource&) = delete;
	CFlagTextSource& operator=(const CFlagTextSource&) = delete;

	CBaseTexture* GetFlag(const std::string& tag, float (&uv)[4]) const override;
	int GetFlagAdvance() const override;
	int GetFlagWidth() const override;
	int GetFlagHeight() const override;
	// Frame 0 of the symbol sprite, loaded once, when the sprite is first known; null for good when its file is
	// missing or cannot be read.
	CBaseTexture* GetMoneySign(float (&uv)[4], int& width, int& height) const override;

protected:
	uint64_t GetFlagGeneration() const override;

private:
	const CFlagTextureMap& m_Flags;
	CGameGraphics& m_Graphics;
	// The money sign's texture slot, held with one user (-1 until the sprite is known and loaded, or when no slot was
	// free), whether it was loaded, and its rectangle and size (0 x 0 without a picture).
	mutable int m_MoneyTexture = -1;
	mutable bool m_MoneyLoaded = false;
	mutable float m_MoneyUV[4] = {};
	mutable int m_MoneyWidth = 0;
	mutable int m_MoneyHeight = 0;
};
