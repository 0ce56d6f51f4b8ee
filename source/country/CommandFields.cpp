/*
 * Gathers the reading, checking and booking helpers that the commands share. Readers turn script
 * text into tags and brigades through the databases, and the finders give null for what the game
 * does not hold, so a command's IsValid can test the same lookup its Execute later relies on.
 * ShowToPlayer builds a message only on the machine whose player it concerns.
 */
#include "country/CommandFields.h"

#include "country/CountryDatabase.h"
#include "country/Country.h"
#include "country/Ledger.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageValue.h"
#include "rules/Defines.h"
#include "script/IdRegistry.h"
#include "rules/Brigade.h"
#include "rules/BrigadeDatabase.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

namespace NCommandFields
{
CCountryTag ReadCountry(CScriptReader& reader)
{
	return CountryDatabase::GetInstance()->FindValidTag(std::string(reader.GetValueText()));
}

bool IsAcceptableName(const std::string& name)
{
	return !name.empty() && name.size() <= MAX_NAME_LENGTH && HasOnlyNameBytes(name);
}

bool HasOnlyNameBytes(const std::string& name)
{
	for (std::size_t i = 0; i < name.size(); ++i)
	{
		// Plain char may be signed; a byte from 0x80 up would then be negative, fall below 0x20
		// and be refused, accented letters included.
		const unsigned char c = static_cast<unsigned char>(name[i]);
		// The '@' counts only with three bytes after it: in "AB@CDE" 6 - 2 is 4 and the name is
		// refused, while in "AB@CD" 5 - 2 is 3 and it passes.
		const bool flagCode = c == '@' && name.size() - i > 3;
		if (c < 0x20 || c == 0x7F || c == '"' || c == '\\' || c == 0xA7 || flagCode)
			return false;
	}
	return true;
}

bool IsRealCountry(const CCountryTag& tag)
{
	// With 100 countries in the database the indexes 1 to 99 pass; index 0 does not.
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

void WriteUnitOrder(CScriptWriter& writer, int province, const CBrigade* brigade)
{
	writer.WriteInt(KEYWORD_PROVINCE, province);
	if (brigade != nullptr)
		writer.WriteString(KEYWORD_UNIT, brigade->GetName());
}

bool ReadUnitOrder(CScriptReader& reader, int keyword, int& province, const CBrigade*& brigade)
{
	switch (keyword)
	{
	case KEYWORD_PROVINCE:
		reader.ReadInt(province);
		return true;
	case KEYWORD_UNIT:
		brigade = ReadBrigade(reader);
		return true;
	default:
		// The caller learns that the keyword is not part of a unit order and has to be handled
		// elsewhere.
		return false;
	}
}

EExpenseCategory GetRecruitmentExpense(const CBrigade& brigade)
{
	return brigade.IsNaval() ? EXPENSE_NAVAL_RECRUITMENT : EXPENSE_LAND_RECRUITMENT;
}

CFixedPoint GetLoanPrestigeCost(const CCountry& country)
{
	// Raw values count thousandths, so the product is divided by 1000 once: 2500 x 1500 / 1000
	// gives 3750, or 2.5 x 1.5 = 3.75. The product is taken in 64 bits because 50000 x 50000
	// already overflows 32.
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
