/*
 * Chooses which flag a shield shows and draws it through its shared type. SetCountryIndex turns an
 * index into a tag, and SetTexture overrides the flag with a texture; as SetCountryIndex clears
 * that override, SetTexture has to come after it. On each draw GetFlagTexture and GetFlagCoords
 * turn this state into a texture and a cell, which Render hands to the type before the frame is
 * drawn on top.
 */
#include "maprender/MaskedShieldObject.h"

#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "gui/GuiControl.h"
#include "maprender/FlagTextureMap.h"
#include "maprender/MaskedShieldType.h"

namespace
{
	// The database's tag of the letters, or the letters with index 0 when the database does not know them.
	CCountryTag ShieldTagOf(const char* letters)
	{
		const CountryDatabase* countries = CountryDatabase::GetInstanceIfCreated();
		const CCountryTag found = countries != nullptr ? countries->FindTag(letters) : CCountryTag();
		// The text is compared because a failed search still returns a tag, whose letters then
		// differ from those asked for.
		return found.GetText() == letters ? found : CCountryTag(letters, 0);
	}
}

CMaskedShieldObject::CMaskedShieldObject(CMaskedShieldType& type, uint32_t packedScreenSize, CFlagTextureMap* flagMap)
	: CSpriteObject(type, packedScreenSize)
	, m_ShieldType(type)
	, m_Tag(ShieldTagOf("SWE"))
	, m_FlagMap(flagMap)
{
}

void CMaskedShieldObject::UpdateState()
{
	CRenderObject::SetEffect(nullptr);
	CRenderObject::SetStateName(std::string());
}

uint32_t CMaskedShieldObject::GetSize() const
{
	// Width goes in the low 16 bits and height in the high 16: a frame of 64 x 48 gives
	// 0x00300040.
	return static_cast<uint16_t>(m_ShieldType.GetFrameWidth()) | static_cast<uint32_t>(static_cast<uint16_t>(m_ShieldType.GetFrameHeight())) << 16;
}

void CMaskedShieldObject::SetCountryIndex(int index)
{
	m_CountryIndex = index;
	m_OwnTexture = nullptr;
	if (index < 0)
	{
		m_Tag = ShieldTagOf("REB");
		return;
	}
	const CountryDatabase* countries = CountryDatabase::GetInstanceIfCreated();
	const CCountry* country = countries != nullptr && index < countries->GetCount() ? countries->GetCountries()[static_cast<std::size_t>(index)] : nullptr;
	// An index past the end of the list, or a missing database, gives the tag "---", which still
	// carries the index asked for.
	m_Tag = country != nullptr ? country->GetTag() : CCountryTag("---", index);
}

void CMaskedShieldObject::SetTexture(int slot)
{
	CGraphics& graphics = m_ShieldType.GetGraphics();
	m_OwnTexture = slot >= 0 ? graphics.GetTextureManager().GetTexture(slot) : nullptr;
}

CBaseTexture* CMaskedShieldObject::GetFlagTexture() const
{
	if (m_OwnTexture != nullptr)
		return m_OwnTexture;
	return m_FlagMap != nullptr ? m_FlagMap->GetTexture() : nullptr;
}

SVector4 CMaskedShieldObject::GetFlagCoords() const
{
	// One column, one row and no offset make the whole texture the cell.
	if (m_OwnTexture != nullptr || m_FlagMap == nullptr)
		return SVector4{1.0f, 1.0f, 0.0f, 0.0f};
	// Both tests are needed: a new shield also has index -1, but its tag is "SWE", so it takes the
	// ordinary flag path.
	const bool rebels = m_CountryIndex < 0 && m_Tag.GetText() == "REB";
	const CFlagTextureMap::SCoords cell = rebels ? m_FlagMap->GetExtraCellCoords(1) : m_FlagMap->GetFlagCoords(m_Tag.GetIndex());
	int columns = 0;
	int rows = 0;
	m_FlagMap->GetGridSize(columns, rows);
	return SVector4{static_cast<float>(columns), static_cast<float>(rows), cell.u, cell.v};
}

void CMaskedShieldObject::Render(CGraphics*, CRenderDevice* device, const SMatrix* world, float, int16_t)
{
	PrepareRender();
	if (device == nullptr)
		return;
	// The two depth states are saved here and put back after drawing; the blend factors set below
	// stay changed for whatever is drawn next.
	const uint32_t zEnable = device->GetRenderState(RS_ZENABLE);
	const uint32_t zWrite = device->GetRenderState(RS_ZWRITEENABLE);
	device->SetRenderState(RS_ZENABLE, 1);
	device->SetRenderState(RS_ZWRITEENABLE, 1);
	device->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
	device->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
	m_ShieldType.DrawMaskedFlag(*device, world != nullptr ? *world : GetWorldMatrix(), GetFlagTexture(), GetFlagCoords(), GetFrame());
	m_ShieldType.DrawFrame(*device);
	device->SetRenderState(RS_ZENABLE, zEnable);
	device->SetRenderState(RS_ZWRITEENABLE, zWrite);
}

void CMaskedShieldObject::ShowFlagOn(CGuiObject* element, int countryIndex)
{
	auto* control = dynamic_cast<CGuiControl*>(element);
	if (control == nullptr)
		return;
	if (auto* shield = dynamic_cast<CMaskedShieldObject*>(control->GetSpriteObject()))
		shield->SetCountryIndex(countryIndex);
}
