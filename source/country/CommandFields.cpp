#include "country/CommandFields.h"

#include "country/CountryDatabase.h"
#include "country/Country.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageValue.h"
#include "rules/Defines.h"
#include "script/IdRegistry.h"
#include "rules/BrigadeDatabase.h"
#include "script/ScriptReader.h"

namespace NCommandFields
{
CCountryTag ReadCountry(CScriptReader& reader)
{
	return CountryDatabase::GetInstance()->FindValidTag(std::string(reader.GetValueText()));
}

bool IsRealCountry(const CCountryTag& tag)
{
	return tag.IsValid() && tag.GetIndex() > 0 && tag.GetIndex() < CountryDatabase::GetInstance()->GetCount();
}

CCountry* FindCountry(const CCountryTag& tag)
{
	return IsRealCountry(tag) ? tag.GetCountry() : nullptr;
}

CProvince* FindProvince(int id)
{
	return CGameState::GetInstance()->FindProvince(id);
}

bool IsFreeId(const CIdPair& id)
{
	return !id.IsNull() && FindObjectById(id) == nullptr;
}

const CBrigade* ReadBrigade(CScriptReader& reader)
{
	return CBrigadeDatabase::GetInstance()->GetBrigade(std::string(reader.GetValueText()));
}

CFixedPoint GetLoanPrestigeCost(const CCountry& country)
{
	return CFixedPoint::FromRaw(static_cast<std::int32_t>(
		std::int64_t{country.GetLoanInterest().GetRaw()} * NBase::LOAN_PRESTIGE_COST.GetRaw() / 1000));
}

void ShowToPlayer(const char* type, const CMessageParameterList& parameters, const CCountryTag& first,
	const CCountryTag& second)
{
	CMessageHandler* handler = CMessageHandler::GetInstanceIfCreated();
	if (handler == nullptr || !first.IsValid() || !(CGameState::GetInstance()->GetPlayerTag() == first))
		return;
	const CMessageValue message(handler->GetMessageType(type), parameters, first, 0, nullptr, second, 0, std::string());
	handler->DisplayMessage(message);
}
}
