/*
 * Keeps a property's values in the one vector that fits its kind. The makers choose the kind from
 * the count and copy the values, and the getters answer null for a kind that doesn't match.
 */
#include "graphics/AssetProperty.h"

CAssetProperty::CAssetProperty(const std::string& name, EAssetValueKind kind, int32_t count)
	: m_Name(name.substr(0, MAX_NAME))
	, m_Kind(kind)
	, m_Count(count)
{
}

CAssetProperty CAssetProperty::MakeFloats(const std::string& name, int32_t count, const float* values)
{
	// A count of 3 gives an array of three, while -1 is stored as 0 under the single kind.
	CAssetProperty property(name, count >= 2 ? ASSET_FLOAT_ARRAY : ASSET_FLOAT, count > 0 ? count : 0);
	property.m_Floats.assign(values, values + property.m_Count);
	return property;
}

CAssetProperty CAssetProperty::MakeInts(const std::string& name, int32_t count, const int32_t* values)
{
	CAssetProperty property(name, count >= 2 ? ASSET_INT_ARRAY : ASSET_INT, count > 0 ? count : 0);
	property.m_Ints.assign(values, values + property.m_Count);
	return property;
}

CAssetProperty CAssetProperty::MakeStrings(const std::string& name, const std::vector<std::string>& texts)
{
	const int32_t count = static_cast<int32_t>(texts.size());
	CAssetProperty property(name, count >= 2 ? ASSET_STRING_ARRAY : ASSET_STRING, count);
	property.m_Texts = texts;
	return property;
}

const float* CAssetProperty::GetFloats() const
{
	// An empty vector's data pointer need not be null, so the count is tested as well.
	if (m_Count == 0 || (m_Kind != ASSET_FLOAT && m_Kind != ASSET_FLOAT_ARRAY))
		return nullptr;
	return m_Floats.data();
}

const int32_t* CAssetProperty::GetInts() const
{
	if (m_Count == 0 || (m_Kind != ASSET_INT && m_Kind != ASSET_INT_ARRAY))
		return nullptr;
	return m_Ints.data();
}

const char* CAssetProperty::GetText(int32_t index) const
{
	// Number kinds leave the texts empty, so the bounds test covers them too.
	if (index < 0 || index >= static_cast<int32_t>(m_Texts.size()))
		return nullptr;
	return m_Texts[index].c_str();
}
