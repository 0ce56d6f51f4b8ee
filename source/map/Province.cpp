#include "map/Province.h"

#include "country/Country.h"
#include "map/Map.h"
#include "map/ProvinceTemplate.h"

#include <algorithm>
#include <cstdint>

namespace
{
// Manpower a point of the province's manpower gives.
constexpr std::int64_t MANPOWER_FACTOR = 60;
// Manpower a point of "local_manpower" gives.
constexpr std::int64_t LOCAL_MANPOWER_FACTOR = 1000;

// The value of the key in the summed modifier of the tag's country; 0 for a tag without one.
CFixedPoint CountryValue(const CCountryTag& tag, int key)
{
	const CCountry* country = tag.GetCountry();
	return country != nullptr ? country->GetModifier().GetValue(key) : CFixedPoint();
}
}

CProvince::CProvince(int id)
	: m_Id(id)
{
	if (const CMap* map = CMap::GetInstance())
		m_Template = map->GetTemplate(id);
}

bool CProvince::IsOwnedPort() const
{
	return HasOwner() && m_Template != nullptr && m_Template->HasPort();
}

std::string CProvince::GetName() const
{
	return m_Template != nullptr ? m_Template->GetName() : std::string();
}

int CProvince::GetHarborLevel() const
{
	return m_Modifier.GetValue(MODIFIER_HARBOR_LEVEL).GetRaw() / 1000;
}

CFixedPoint CProvince::GetTaxIncome() const
{
	const CCountryTag& ruler = m_Controller.IsRebel() ? m_Owner : m_Controller;
	const CFixedPoint factor = std::max(CFixedPoint(),
		CFixedPoint(1) + m_Modifier.GetValue(MODIFIER_LOCAL_TAX_MODIFIER) + CountryValue(ruler, MODIFIER_GLOBAL_TAX_MODIFIER));
	return (m_BaseTax + m_Modifier.GetValue(MODIFIER_TAX_INCOME)) * factor;
}

CFixedPoint CProvince::GetTotalManpower() const
{
	const CFixedPoint factor = std::max(CFixedPoint(), CFixedPoint(1) + m_Modifier.GetValue(MODIFIER_LOCAL_MANPOWER_MODIFIER) +
														   CountryValue(m_Owner, MODIFIER_GLOBAL_MANPOWER_MODIFIER));
	const std::int64_t raw = LOCAL_MANPOWER_FACTOR * m_Modifier.GetValue(MODIFIER_LOCAL_MANPOWER).GetRaw() +
							 MANPOWER_FACTOR * m_Manpower.GetRaw();
	const std::int64_t total = raw * factor.GetRaw() / 1000;
	return CFixedPoint::FromRaw(static_cast<std::int32_t>(std::max<std::int64_t>(0, total)));
}
