#include "graphics/InlineFlagSource.h"

namespace
{
	CInlineFlagSource* g_InlineFlagSource = nullptr;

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
}

void CInlineFlagSource::Uninstall(const CInlineFlagSource* source)
{
	if (g_InlineFlagSource == source)
		g_InlineFlagSource = nullptr;
}

bool CInlineFlagSource::IsFlagCode(const char* text, size_t size, size_t at)
{
	return at + 4 <= size && text[at] == '@' && IsTagByte(text[at + 1]) && IsTagByte(text[at + 2]) && IsTagByte(text[at + 3]);
}
