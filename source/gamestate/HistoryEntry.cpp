/*
 * Keeps the children of a history node in date order and runs them along the time axis. Going
 * forward the list is walked from its head, going back from its tail, so statements are undone in
 * the reverse of their order. Changes to the list or the date raise the revision that GetListState
 * reports.
 */
#include "gamestate/HistoryEntry.h"

#include "gamestate/DatedList.h"

#include <atomic>

namespace
{
	std::atomic<std::uint64_t> g_NextHistorySerial{1};
}

CHistoryEntry::CHistoryEntry()
	: m_Serial(g_NextHistorySerial.fetch_add(1, std::memory_order_relaxed))
	, m_Date(CDate::InitNull())
{
}

CHistoryEntry::~CHistoryEntry()
{
	if (m_OwnsChildren)
		m_Children.ClearOwnedList();
	else
		m_Children.ListClear();
}

void CHistoryEntry::AddEntry(CHistoryEntry* child)
{
	child->SetDate(m_Date);
	InsertSorted(child);
}

CList<CHistoryEntry*>::Node* CHistoryEntry::InsertSorted(CHistoryEntry* child)
{
	if (CList<CHistoryEntry*>::Node* listed = m_Children.FindFrom(m_Children.GetHead(), child))
		return listed;
	// A childless entry put straight into a root loses its date and is sorted as undated;
	// diplomatic entries keep theirs.
	if (IsRoot() && child->m_Children.IsEmpty() && !child->IsDiplomaticHistory())
		child->SetDate(CDate::InitNull());
	++m_Revision;
	return DatedList::InsertFromTail(m_Children, child);
}

void CHistoryEntry::TakeEntry(CHistoryEntry* child)
{
	if (m_Children.FindFrom(m_Children.GetHead(), child) != nullptr)
		return;
	// A borrowing entry's list frees nothing, so m_Taken holds the ownership of the child.
	if (!m_OwnsChildren)
		m_Taken.emplace_back(child);
	AddEntry(child);
}

void CHistoryEntry::SetDate(const CDate& date)
{
	if (!IsRoot())
	{
		for (CHistoryEntry* child : m_Children)
			child->SetDate(date);
	}
	m_Date = date;
	++m_Revision;
}

void CHistoryEntry::RunBetween(const CDate& from, const CDate& to)
{
	if (from < to)
	{
		for (CList<CHistoryEntry*>::Node* node = m_Children.GetHead(); node != nullptr;)
		{
			CHistoryEntry* child = node->m_Value;
			// The next node is fetched before Apply runs, so the walk survives the child leaving
			// the list.
			node = node->m_Next;
			// Going from day 10 to day 12 applies days 11 and 12; going back from 12 to 10 undoes
			// 12, then 11.
			if (from < child->GetDate() && child->GetDate() <= to)
				child->Apply(true);
		}
		return;
	}
	for (CList<CHistoryEntry*>::Node* node = m_Children.GetTail(); node != nullptr;)
	{
		CHistoryEntry* child = node->m_Value;
		node = node->m_Prev;
		if (to < child->GetDate() && child->GetDate() <= from)
			child->Apply(false);
	}
}

void CHistoryEntry::ApplyChildren(bool forward)
{
	if (forward)
	{
		for (CList<CHistoryEntry*>::Node* node = m_Children.GetHead(); node != nullptr; node = node->m_Next)
			node->m_Value->Apply(true);
		return;
	}
	for (CList<CHistoryEntry*>::Node* node = m_Children.GetTail(); node != nullptr; node = node->m_Prev)
		node->m_Value->Apply(false);
}

void CHistoryEntry::ClearChildren()
{
	if (m_OwnsChildren)
		m_Children.ClearOwnedList();
	else
		m_Children.ListClear();
	m_Taken.clear();
	m_Date = CDate::InitNull();
	++m_Revision;
}

void CHistoryEntry::RemoveChild(CHistoryEntry* child)
{
	m_Children.RemoveValue(child);
	++m_Revision;
}
