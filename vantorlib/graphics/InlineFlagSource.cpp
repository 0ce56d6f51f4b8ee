/*
 * Holds the one installed flag source and folds its replacement and its remade flags into a single
 * number that callers can compare.
 */
#include "graphics/InlineFlagSource.h"

namespace
{
	CInlineFlagSource* g_InlineFlagSource = nullptr;
	// Counts the sources installed and gone.
	uint64_t g_InlineFlagSourceChanges = 0;

	bool IsTagByte(char c)
	{
		return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
	}
}

CInlineFlagSource* CInlineFlagSource::Get()
{
	return g_InlineFlagSource;
}

void CInlineFlagSource::Install(CInlineFlagSource* source)
{
	g_InlineFlagSource = source;
	++g_InlineFlagSourceChanges;
}

// A source already replaced by a later Install is no longer the one held, so its own Uninstall
// leaves the newer source in place.
void CInlineFlagSource::Uninstall(const CInlineFlagSource* source)
{
	if (g_InlineFlagSource == source)
	{
		g_InlineFlagSource = nullptr;
		++g_InlineFlagSourceChanges;
	}
}

// Two changes and a flag count of 3 give 2 * 2^32 + 3; a new source whose count starts at 0 again
// still gives a higher number.
uint64_t CInlineFlagSource::GetGeneration()
{
	// The source's own count stays far below 2^32.
	return (g_InlineFlagSourceChanges << 32) + (g_InlineFlagSource != nullptr ? g_InlineFlagSource->GetFlagGeneration() : 0);
}

bool CInlineFlagSource::IsFlagCode(const char* text, size_t size, size_t at)
{
	// The length is tested first, so the three bytes after the "@" are read only when they lie
	// inside the text.
	return at + 4 <= size && text[at] == '@' && IsTagByte(text[at + 1]) && IsTagByte(text[at + 2]) && IsTagByte(text[at + 3]);
}

CBaseTexture* CInlineFlagSource::GetMoneySign(float (&uv)[4], int& width, int& height) const
{
	(void)uv;
	width = 0;
	height = 0;
	return nullptr;
}
