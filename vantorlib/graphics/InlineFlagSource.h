// Where the system fonts find the country flags that "@TAG" codes show inside a text, and the picture of the money
// sign (the byte 0xA4). The engine knows no countries and no money: the game installs a source once its flag atlas
// exists; without one the codes stay plain text.
#pragma once

#include <cstdint>
#include <string>

class CBaseTexture;

class CInlineFlagSource
{
public:
	virtual ~CInlineFlagSource() = default;

	// The texture holding the flag of the tag and its rectangle in it (u0, v0, u1, v1); null for a tag no country
	// has, which keeps its room but draws nothing.
	virtual CBaseTexture* GetFlag(const std::string& tag, float (&uv)[4]) const = 0;
	// The room a flag takes in the line, and the picture's own size.
	virtual int GetFlagAdvance() const = 0;
	virtual int GetFlagWidth() const = 0;
	virtual int GetFlagHeight() const = 0;

	// The installed source, or null. The caller keeps it alive while installed.
	static CInlineFlagSource* Get();
	static void Install(CInlineFlagSource* source);
	// A source that is still installed leaves.
	static void Uninstall(const CInlineFlagSource* source);
	// Changes whenever what the codes show may have changed: a source installed or gone, or the installed source's
	// flags made again. A text kept from before its flags existed is drawn again when it changes.
	static uint64_t GetGeneration();

	// The picture the money sign shows, its rectangle in it (u0, v0, u1, v1) and its size; null where there is none,
	// which leaves the sign to the font.
	virtual CBaseTexture* GetMoneySign(float (&uv)[4], int& width, int& height) const;

	// True when a flag code starts at that byte: "@" and three capital letters or digits.
	static bool IsFlagCode(const char* text, size_t size, size_t at);

protected:
	// Counts the times the source's flags were made; a source whose flags never change keeps 0.
	virtual uint64_t GetFlagGeneration() const { return 0; }
};
