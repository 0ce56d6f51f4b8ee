/*
 * Starts a rising in the scope's province through the rebel manager and describes it beforehand.
 * Execute and GetText both take the size from GetRebelSize, so in an unchanged game the tooltip
 * names the number asked of the manager. GetRebelText lays out the line for callers with and
 * without a rebel type.
 */
#include "effects/CreateRevoltEffect.h"

#include "country/CountryTag.h"
#include "country/RebelManager.h"
#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "rules/Localise.h"
#include "script/TextObject.h"

#include <algorithm>

int CCreateRevoltEffect::GetRebelSize(const CProvince& province, int factor)
{
	// The manager answers 0 when the controller can muster no regiment; a rising still raises one.
	return std::max(CRebelManager::GetInstance()->GetRebelSize(province, CFixedPoint(factor)), 1);
}

std::string CCreateRevoltEffect::GetRebelText(
	const CScriptScope& scope, const char* key, int size, bool withType, const std::string& type)
{
	CTextObject text(key);
	text.AddVariable("WHERE", GetWhereText(scope));
	if (withType)
		text.AddVariable("TYPE", "\xA7R" + type + "\xA7W");
	text.AddVariable("SIZE", "\xA7R" + std::to_string(size) + "\xA7W");
	return Line(LocaliseText(text));
}

void CCreateRevoltEffect::Execute(CScriptScope& scope, int)
{
	if (CProvince* province = scope.FindProvince())
		CRebelManager::GetInstance()->StartRisingOfType(*province, GetRebelSize(*province, m_Value), CCountryTag());
}

std::string CCreateRevoltEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	const CProvince* province = scope.FindProvince();
	// Without a province there is nothing to take a size from, so no line is shown, just as
	// Execute starts no rising.
	if (province == nullptr)
		return std::string();
	return GetRebelText(scope, "CREATE_REVOLT", GetRebelSize(*province, m_Value), false, std::string());
}
