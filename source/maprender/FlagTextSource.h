// The country flags that "@TAG" codes show in the texts of the system fonts, taken from the game's flag atlas with
// the size the bitmap fonts give them.
#pragma once

#include "graphics/InlineFlagSource.h"

class CFlagTextureMap;

class CFlagTextSource : public CInlineFlagSource
{
public:
	explicit CFlagTextSource(const CFlagTextureMap& flags) : m_Flags(flags) {}

	CBaseTexture* GetFlag(const std::string& tag, float (&uv)[4]) const override;
	int GetFlagAdvance() const override;
	int GetFlagWidth() const override;
	int GetFlagHeight() const override;

protected:
	uint64_t GetFlagGeneration() const override;

private:
	const CFlagTextureMap& m_Flags;
};
