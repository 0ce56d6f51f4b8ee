/*
 * Keeps the agreements in force, the requests waiting for an answer and the diplomatic history,
 * and saves and loads them. Agreements sit in buckets numbered by the index of their first
 * country. The buckets hold plain pointers, while m_Owned holds those this class must delete, so
 * the two have to be kept in step. Loading goes through AddAgreement as well, which places an
 * agreement by the country just read.
 */
#include "diplomacy/Diplomacy.h"

#include "core/Log.h"
#include "country/DiplomaticActionFactory.h"
#include "diplomacy/Agreement.h"
#include "diplomacy/DiplomaticAction.h"
#include "diplomacy/GuaranteeAgreement.h"
#include "diplomacy/SubsidiesAgreement.h"
#include "diplomacy/VassalAgreement.h"
#include "gamestate/DiplomaticHistory.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>

CDiplomacy::CDiplomacy() : m_History(std::make_unique<DiplomaticHistory>(false))
{
	// This only sets room aside; the buckets themselves are made in AddAgreement.
	m_Buckets.reserve(400);
}

CDiplomacy::~CDiplomacy()
{
	Clear();
}

void CDiplomacy::AddAgreement(CAgreement* agreement, bool owned)
{
	if (agreement == nullptr)
		return;
	// Negative indices share bucket 0. With 5 buckets, an agreement whose first country has index
	// 7 grows the list to 8.
	const std::size_t index = static_cast<std::size_t>(std::max(agreement->GetFirst().GetIndex(), 0));
	if (m_Buckets.size() <= index)
		m_Buckets.resize(index + 1);
	m_Buckets[index].push_back(agreement);
	if (owned)
		m_Owned.emplace_back(agreement);
}

void CDiplomacy::RemoveAgreement(CAgreement* agreement)
{
	if (agreement == nullptr)
		return;
	// The bucket is found from the first country, so that must still be the one the agreement was
	// filed under. Ownership is untouched here.
	const std::size_t index = static_cast<std::size_t>(std::max(agreement->GetFirst().GetIndex(), 0));
	if (index < m_Buckets.size())
		std::erase(m_Buckets[index], agreement);
}

void CDiplomacy::EndAgreement(CAgreement* agreement)
{
	if (agreement == nullptr)
		return;
	// The order matters: the agreement leaves its bucket while its first country can still be
	// read, then undoes its effect, and is deleted last. An owned pointer must not be used after
	// this call.
	RemoveAgreement(agreement);
	agreement->Remove();
	std::erase_if(m_Owned, [agreement](const std::unique_ptr<CAgreement>& owned) { return owned.get() == agreement; });
}

void CDiplomacy::MoveAgreements(int oldIndex, const CCountryTag& newTag)
{
	const std::size_t old = static_cast<std::size_t>(std::max(oldIndex, 0));
	// Without the test for equal indices, each agreement would return to the bucket it came from
	// and the loop would never end.
	while (oldIndex != newTag.GetIndex() && old < m_Buckets.size() && !m_Buckets[old].empty())
	{
		CAgreement* agreement = m_Buckets[old].front();
		m_Buckets[old].erase(m_Buckets[old].begin());
		agreement->SetFirst(newTag);
		const std::size_t index = static_cast<std::size_t>(std::max(newTag.GetIndex(), 0));
		if (m_Buckets.size() <= index)
			m_Buckets.resize(index + 1);
		m_Buckets[index].push_back(agreement);
	}
	// The second country can occur in any bucket, so all are searched. Moving index 3 to 8 empties
	// bucket 3 into bucket 8; an agreement in bucket 5 with second country 3 stays there and only
	// changes its second country.
	for (const auto& bucket : m_Buckets)
	{
		for (CAgreement* agreement : bucket)
		{
			if (agreement->GetSecond().GetIndex() == oldIndex)
				agreement->SetSecond(newTag);
		}
	}
}

void CDiplomacy::AddOpenRequest(std::unique_ptr<CDiplomaticAction> request)
{
	// A newer request of the same type between the same two countries, in the same direction,
	// replaces the older one.
	std::erase_if(m_OpenRequests, [&request](const std::unique_ptr<CDiplomaticAction>& open) {
		return open->GetType() == request->GetType() && open->GetActor() == request->GetActor() &&
			open->GetRecipient() == request->GetRecipient();
	});
	m_OpenRequests.push_back(std::move(request));
}

const CDiplomaticAction* CDiplomacy::FindOpenRequest(const CDiplomaticAction& answer) const
{
	for (const std::unique_ptr<CDiplomaticAction>& open : m_OpenRequests)
	{
		if (open->HasSameTerms(answer))
			return open.get();
	}
	return nullptr;
}

void CDiplomacy::CloseOpenRequest(const CDiplomaticAction& answer)
{
	std::erase_if(m_OpenRequests, [&answer](const std::unique_ptr<CDiplomaticAction>& open) {
		return open->HasSameTerms(answer);
	});
}

void CDiplomacy::Clear()
{
	m_Buckets.clear();
	m_Owned.clear();
	m_OpenRequests.clear();
	m_History->ClearChildren();
}

const std::vector<CAgreement*>& CDiplomacy::GetAgreements(int index) const
{
	// The static empty list gives the returned reference something lasting to point to. A negative
	// index gets this list, not bucket 0.
	static const std::vector<CAgreement*> none;
	return index >= 0 && static_cast<std::size_t>(index) < m_Buckets.size() ? m_Buckets[static_cast<std::size_t>(index)]
																			 : none;
}

void CDiplomacy::AddHistoryEntry(CHistoryEntry* entry)
{
	m_History->TakeEntry(entry);
}

bool CDiplomacy::HasCoalitionHistory() const
{
	for (const CHistoryEntry* entry : m_History->GetChildren())
	{
		if (entry->GetType() == KEYWORD_COALITION)
			return true;
	}
	return false;
}

void CDiplomacy::WriteMembers(CScriptWriter& writer) const
{
	for (const auto& bucket : m_Buckets)
	{
		for (const CAgreement* agreement : bucket)
		{
			// The type is written as the key, and ReadMember picks the class to create by that
			// key.
			if (!agreement->IsCancelled() && agreement->GetType() != KEYWORD_RELATION)
				writer.WriteObject(agreement->GetType(), *agreement);
		}
	}
	for (const std::unique_ptr<CDiplomaticAction>& request : m_OpenRequests)
		writer.WriteObject(request->GetType(), *request);
	// The agreement entries of the history are saved as the agreements in force: only coalitions make a block.
	if (HasCoalitionHistory())
		writer.WriteObject(KEYWORD_HISTORY, *m_History);
}

void CDiplomacy::ReadMember(CScriptReader& reader, int keyword)
{
	std::unique_ptr<CAgreement> agreement;
	if (keyword == KEYWORD_GUARANTEE)
		agreement = std::make_unique<CGuaranteeAgreement>();
	else if (keyword == KEYWORD_VASSAL)
		agreement = std::make_unique<CVassalAgreement>();
	else if (keyword == KEYWORD_SUBSIDIES)
		agreement = std::make_unique<CSubsidiesAgreement>();
	if (agreement != nullptr && reader.GetValueType() == TOKEN_OPEN_BRACE)
	{
		reader.ReadObject(*agreement);
		CAgreement* read = agreement.release();
		// Done after reading, because the bucket depends on the first country; ownership passes to
		// m_Owned here, and the agreement takes effect once it is filed.
		AddAgreement(read, true);
		read->Apply();
		return;
	}
	if (keyword == KEYWORD_HISTORY && reader.GetValueType() == TOKEN_OPEN_BRACE)
	{
		reader.ReadObject(*m_History);
		return;
	}
	if (std::unique_ptr<CDiplomaticAction> request = CreateOwnedDiplomaticAction(keyword);
		request != nullptr && reader.GetValueType() == TOKEN_OPEN_BRACE)
	{
		reader.ReadObject(*request);
		m_OpenRequests.push_back(std::move(request));
		return;
	}
	// An alliance key is passed over without an error; its value is still skipped below, so that
	// reading goes on at the next key.
	if (keyword != KEYWORD_ALLIANCE)
		CLog("Diplomacy", __LINE__, LOG_ERROR) << "Unknown tag in diplomacy field in savegame <" << reader.GetKey().text
											   << ">" << std::endl;
	reader.SkipValue();
}
