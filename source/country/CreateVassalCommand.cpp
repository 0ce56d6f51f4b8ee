/*
 * Releases a landless country as a vassal: picks the cores to hand over, grants independence, then
 * records the agreement between the two. Two tags are all that is stored, and the provinces are
 * worked out when the command runs. Execute dereferences both countries at once, so it relies on
 * IsValid having passed.
 */
#include "country/CreateVassalCommand.h"

#include "country/CommandFields.h"
#include "country/Country.h"
#include "country/RebelManager.h"
#include "diplomacy/Diplomacy.h"
#include "diplomacy/VassalAgreement.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <vector>

namespace
{
// How much closer the overlord comes to the country it released.
constexpr CFixedPoint RELEASE_RELATION = CFixedPoint(500);
}

CCreateVassalCommand::CCreateVassalCommand()
	: CCommand(KEYWORD_CREATEVASSAL)
{
}

CCreateVassalCommand::CCreateVassalCommand(const CCountryTag& released, const CCountryTag& overlord)
	: CCommand(KEYWORD_CREATEVASSAL)
	, m_Released(released)
	, m_Overlord(overlord)
{
}

void CCreateVassalCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteString(KEYWORD_FROM, m_Released.GetText());
	writer.WriteString(KEYWORD_TO, m_Overlord.GetText());
}

void CCreateVassalCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_FROM:
		m_Released = NCommandFields::ReadCountry(reader);
		break;
	case KEYWORD_TO:
		m_Overlord = NCommandFields::ReadCountry(reader);
		break;
	default:
		CCommand::ReadMember(reader, keyword);
		break;
	}
}

bool CCreateVassalCommand::IsValid() const
{
	const CCountry* released = NCommandFields::FindCountry(m_Released);
	// A country is no vassal of its own, and the rebels are nobody's.
	return released != nullptr && NCommandFields::FindCountry(m_Overlord) != nullptr && !(m_Released == m_Overlord) &&
		   !m_Released.IsRebel() && released->GetNumOwnedProvinces() == 0;
}

void CCreateVassalCommand::Execute()
{
	CGameState* state = CGameState::GetInstance();
	CCountry& released = *m_Released.GetCountry();
	CCountry& overlord = *m_Overlord.GetCountry();
	// The ids are gathered before any land changes hands, so the loop over the cores reads
	// unchanged owners and controllers.
	std::vector<int> provinces;
	for (int id : released.GetCoreProvinces())
	{
		const CProvince* province = state->FindProvince(id);
		// A core occupied by someone else stays with the overlord as owner. If no core qualifies
		// the list is empty and the steps below still run.
		if (province != nullptr && id != overlord.GetCapital() && province->GetOwner() == m_Overlord &&
			province->GetController() == m_Overlord)
			provinces.push_back(id);
	}
	CRebelManager::GetInstance()->GrantIndependence(m_Released, provinces);
	// The agreement is initialised with overlord first and released country second, the reverse of
	// this command's constructor. It is handed to the diplomacy before Apply puts it into effect.
	auto* vassal = new CVassalAgreement();
	vassal->Init(m_Overlord, m_Released, state->GetDate());
	state->GetDiplomacy().AddAgreement(vassal, true);
	vassal->Apply();
	// Changes the overlord's relation toward the released country; the other direction is not
	// touched here.
	overlord.ChangeRelation(m_Released, RELEASE_RELATION);
	released.SetMonarch(nullptr);
	// Both caches are refreshed last, when land, agreement and monarch are settled.
	released.UpdateCachedData();
	overlord.UpdateCachedData();
}

CCommand* CCreateVassalCommand::Clone(std::string sourceName) const
{
	return NCommandFields::CloneCommand(*this, std::move(sourceName));
}
