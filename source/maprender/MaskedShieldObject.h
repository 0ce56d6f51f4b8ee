// A masked shield on the interface: the flag of a country, of the rebels, or a texture of its own, in the shield's
// mask and frame.
#pragma once

#include <string>

#include "country/CountryTag.h"
#include "graphics/SpriteObject.h"

class CFlagTextureMap;
class CGuiObject;
class CMaskedShieldType;

class CMaskedShieldObject : public CSpriteObject
{
public:
	// Shows the flag of "SWE" until a country is set.
	CMaskedShieldObject(CMaskedShieldType& type, uint32_t packedScreenSize, CFlagTextureMap* flagMap);

	// The shield draws through its own effect: the interface pass begins none for it.
	void UpdateState() override;
	// The flag through the mask in the look of the button state, then the frame over it.
	void Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float time, int16_t counter) override;
	// The frame's size.
	uint32_t GetSize() const override;

	// The flag of the country of that index; a negative index shows the rebels'. Drops a texture of its own.
	void SetCountryIndex(int index);
	// Shows the country's flag on the interface element when it draws a masked shield; nothing otherwise.
	static void ShowFlagOn(CGuiObject* element, int countryIndex);
	int GetCountryIndex() const { return m_CountryIndex; }
	const CCountryTag& GetTag() const { return m_Tag; }
	// Shows the texture of the texture manager's slot instead of a flag of the atlas.
	void SetTexture(int slot);
	// The flag texture and FlagCoords (columns, rows, u, v) the next draw uses.
	CBaseTexture* GetFlagTexture() const;
	SVector4 GetFlagCoords() const;

private:
	CMaskedShieldType& m_ShieldType;
	CCountryTag m_Tag;
	int m_CountryIndex = -1;
	CFlagTextureMap* m_FlagMap;
	CBaseTexture* m_OwnTexture = nullptr;
};
