/*
 * Starts a rising in the scope's province from a block that gives type, size and friend.
 * ReadMember keeps the type by name only; Execute and GetText each look it up through FindType and
 * take the size from CCreateRevoltEffect::GetRebelSize.
 */
#include "effects/SpawnRebelsEffect.h"

#include "country/RebelManager.h"
#include "effects/CreateRevoltEffect.h"
#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "rules/RebelType.h"
#include "rules/RebelTypeDatabase.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
// An empty name or an absent database gives null, which makes Execute leave the choice of type to
// StartRisingOfType.
const CRebelType* FindType(const std::string& name)
{
	const CRebelTypeDatabase* types = CRebelTypeDatabase::GetInstance();
	return types != nullptr && !name.empty() ? types->GetRebelType(name) : nullptr;
}
}

void CSpawnRebelsEffect::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_SIZE:
		reader.ReadInt(m_Size);
		break;
	case KEYWORD_TYPE:
		m_TypeName = std::string(reader.GetValueText());
		break;
	case KEYWORD_FRIEND:
		m_FriendThis = reader.GetValue().IsType(KEYWORD_THIS);
		// A later "friend" replaces an earlier one whole: "this" empties the tag, and a tag clears
		// the "this" mark.
		m_FriendTag = m_FriendThis ? CCountryTag() : ReadTagValue(reader.GetValue());
		break;
	default:
		break;
	}
	// Runs after every key, the unknown ones too, so that the reader moves past the value.
	reader.SkipValue();
}

CCountryTag CSpawnRebelsEffect::GetFriend(const CScriptScope& scope) const
{
	// "this" is resolved here, per run, because the root scope is not known while the script is
	// read.
	return m_FriendThis ? scope.GetRoot().GetCountry() : m_FriendTag;
}

void CSpawnRebelsEffect::Execute(CScriptScope& scope, int)
{
	CProvince* province = scope.FindProvince();
	if (province == nullptr)
		return;
	const int size = CCreateRevoltEffect::GetRebelSize(*province, m_Size);
	CRebelManager* manager = CRebelManager::GetInstance();
	if (const CRebelType* type = FindType(m_TypeName))
		manager->StartRising(*province, type, size, GetFriend(scope));
	else
		manager->StartRisingOfType(*province, size, GetFriend(scope));
}

std::string CSpawnRebelsEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	const CProvince* province = scope.FindProvince();
	if (province == nullptr)
		return std::string();
	const CRebelType* type = FindType(m_TypeName);
	return CCreateRevoltEffect::GetRebelText(scope, "CREATE_REBELS", CCreateRevoltEffect::GetRebelSize(*province, m_Size),
		true, type != nullptr ? type->GetTitle() : std::string());
}
