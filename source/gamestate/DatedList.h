// Lists of dated entries (history entries) kept in ascending order of their dates.
#pragma once

#include "core/List.h"

namespace DatedList
{
	// Inserts the entry after the last entry whose date is not later than its own, searching from the
	// tail: among equal dates the list keeps the order of insertion. An entry earlier than all others
	// becomes the head. The entry type answers GetDate().
	template <class T>
	typename CList<T*>::Node* InsertFromTail(CList<T*>& list, T* entry)
	{
		typename CList<T*>::Node* node = list.GetTail();
		while (node != nullptr && entry->GetDate() < node->m_Value->GetDate())
			node = node->m_Prev;
		if (node == nullptr)
			return list.InsertBefore(entry, list.GetHead());
		return list.InsertBefore(entry, node->m_Next);
	}
}
