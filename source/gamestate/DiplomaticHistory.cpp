/*
 * Turns the blocks of diplomacy files and of saved histories into dated entries under the history
 * root. ReadFile reads a whole block first, because its dates are known only then, and files a
 * start entry and, if the end date is set, an end entry for the same object. ReadKeyword handles a
 * single statement of a save and files one entry for a coalition.
 */
#include "gamestate/DiplomaticHistory.h"

#include "core/Log.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/GuaranteeAgreement.h"
#include "diplomacy/RelationAgreement.h"
#include "diplomacy/VassalAgreement.h"
#include "gamestate/AgreementHistoryEntry.h"
#include "gamestate/CoalitionHistoryEntry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

#include <memory>

namespace
{
// Gives null for every other keyword, which the caller takes as the sign to log and skip the
// statement.
std::unique_ptr<CAgreement> NewAgreement(int keyword)
{
	switch (keyword)
	{
	case KEYWORD_GUARANTEE:
		return std::make_unique<CGuaranteeAgreement>();
	case KEYWORD_VASSAL:
		return std::make_unique<CVassalAgreement>();
	case KEYWORD_RELATION:
		return std::make_unique<CRelationAgreement>();
	default:
		return nullptr;
	}
}

// A date counts as set from year 2 on.
bool IsSetDate(const CDate& date)
{
	return date.GetYear() >= 2;
}
}

DiplomaticHistory::DiplomaticHistory(bool ownsChildren) : CHistoryRoot(ownsChildren)
{
}

int DiplomaticHistory::GetType() const
{
	return KEYWORD_DIPLOMACY;
}

void DiplomaticHistory::ReadFile(CScriptReader& reader)
{
	CLexer& lexer = reader.GetLexer();
	while (!lexer.AtBlockEnd())
	{
		// A statement that cannot be read ends the file; going round again could wait for the
		// block's end without advancing.
		if (!reader.ReadStatement())
			break;
		const int keyword = reader.GetKeyType();
		const bool block = reader.GetValueType() == TOKEN_OPEN_BRACE;
		if (block && keyword == KEYWORD_COALITION)
		{
			auto coalition = std::make_unique<CCoalition>();
			reader.ReadObject(*coalition);
			// The plain pointer is taken before the move empties the unique_ptr; the dates and the
			// end entry below still need the object.
			CCoalition* read = coalition.get();
			auto* start = new CCoalitionHistoryEntry(std::move(coalition));
			SetOwnDate(read->GetStartDate());
			start->SetOwnDate(read->GetStartDate());
			TakeEntry(start);
			if (IsSetDate(read->GetEndDate()))
			{
				auto* end = new CCoalitionHistoryEntry(read, true);
				SetOwnDate(read->GetEndDate());
				end->SetOwnDate(read->GetEndDate());
				TakeEntry(end);
			}
			continue;
		}
		// A known keyword without a brace block also gives null and is skipped.
		std::unique_ptr<CAgreement> agreement = block ? NewAgreement(keyword) : nullptr;
		if (agreement == nullptr)
		{
			// Statements of another kind, and their blocks, are no part of the diplomatic history.
			CLog("diplomatichistory", __LINE__, LOG_ERROR) << "Unknown History Command ==>'" << reader.GetKey().text
														   << "'<==  for diplomacy: " << reader.GetFileName()
														   << " line: " << reader.GetLine() << std::endl;
			reader.SkipValue();
			continue;
		}
		reader.ReadObject(*agreement);
		CAgreement* read = agreement.get();
		auto* start = new CAgreementHistoryEntry(std::move(agreement));
		SetOwnDate(read->GetStartDate());
		start->SetOwnDate(read->GetStartDate());
		TakeEntry(start);
		if (IsSetDate(read->GetEndDate()))
		{
			auto* end = new CAgreementHistoryEntry(read, true);
			SetOwnDate(read->GetEndDate());
			end->SetOwnDate(read->GetEndDate());
			TakeEntry(end);
		}
	}
}

void DiplomaticHistory::ReadKeyword(CHistoryEntry& container, CScriptReader& reader)
{
	if (reader.GetKeyType() == KEYWORD_COALITION && reader.GetValueType() == TOKEN_OPEN_BRACE)
	{
		auto coalition = std::make_unique<CCoalition>();
		reader.ReadObject(*coalition);
		// Copied now, since the coalition pointer is empty once the entry has taken it.
		const CDate start = coalition->GetStartDate();
		auto* entry = new CCoalitionHistoryEntry(std::move(coalition));
		// At the top of the root the entry keeps its own date.
		if (container.IsRoot())
			container.SetOwnDate(start);
		container.TakeEntry(entry);
		return;
	}
	CLog("diplomatichistory", __LINE__, LOG_ERROR) << "Unknown History Command ==>'" << reader.GetKey().text
												   << "'<==  for diplomacy: " << reader.GetFileName() << std::endl;
	reader.SkipValue();
}
