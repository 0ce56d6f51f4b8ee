/*
 * Stores names in a ternary search tree: each node holds one lower-case character, with m_Lo and
 * m_Hi leading to alternatives for the same position and m_Eq to the next position. Outside bulk
 * mode Insert goes straight to the tree. In bulk mode names wait in a sorted list until
 * EndBulkInsert adds them middle first, and until then Find does not see them.
 */
#include "core/StringIndex.h"

#include <vector>

namespace
{
	// The standard tolower of the C locale: only A to Z change.
	char Lower(char c)
	{
		return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
	}
}

CStringIndex::CStringIndex() = default;

CStringIndex::~CStringIndex()
{
	FreeNode(m_Root);
	ClearPending();
}

CStringIndex::Value CStringIndex::Find(const std::string& name) const
{
	return Find(name.c_str());
}

CStringIndex::Value CStringIndex::Find(const char* name) const
{
	if (name == nullptr || *name == '\0')
	{
		return -1;
	}
	const SNode* node = m_Root;
	while (node != nullptr)
	{
		const char c = Lower(*name);
		if (c == node->m_Character)
		{
			// Only a match moves on in the name. A name that is merely the beginning of stored
			// ones ends on a node still holding -1, so it counts as not found.
			if (*++name == '\0')
			{
				return node->m_Value;
			}
			node = node->m_Eq;
		}
		else
		{
			node = c < node->m_Character ? node->m_Lo : node->m_Hi;
		}
	}
	return -1;
}

void CStringIndex::BeginBulkInsert()
{
	m_Bulk = true;
}

void CStringIndex::EndBulkInsert()
{
	m_Bulk = false;
	std::vector<SPendingEntry*> entries;
	entries.reserve(static_cast<std::size_t>(m_Pending.GetCount()));
	for (SPendingEntry* entry : m_Pending)
	{
		entries.push_back(entry);
	}
	const std::size_t n = entries.size();
	auto insert = [&](std::size_t i) {
		if (!entries[i]->m_Inserted)
		{
			TreeInsert(entries[i]->m_Name, entries[i]->m_Value);
			entries[i]->m_Inserted = true;
		}
	};
	// The median first, then the quartiles, and so on.
	std::size_t step = (n + 1) / 2;
	// For 7 entries step runs 4, 2, 1 and start 3, 1, 0, so the insertion order is 3, 1, 5, 0, 2,
	// 4, 6. Sorted input added front to back would instead form long one-sided chains.
	std::size_t start = n / 2;
	while (step > 0)
	{
		for (std::size_t i = start; i < n; i += step)
		{
			insert(i);
		}
		start /= 2;
		// Rounds up while step is above 2, then goes 2, 1, 0; rounding up at 1 would give 1 again
		// and never end the loop.
		step = step > 2 ? (step + 1) / 2 : step / 2;
	}
	// Picks up what the passes missed: with 2 entries they insert only index 1, and index 0 is
	// added here.
	for (std::size_t i = 0; i < n; ++i)
	{
		insert(i);
	}
	ClearPending();
}

void CStringIndex::Clear()
{
	FreeNode(m_Root);
	m_Root = nullptr;
	ClearPending();
	m_Count = 0;
}

void CStringIndex::Insert(const std::string& name, Value value)
{
	if (name.empty())
	{
		return;
	}
	if (m_Bulk)
	{
		AddPending(name, value);
	}
	else
	{
		TreeInsert(name, value);
	}
}

void CStringIndex::FreeNode(SNode* node)
{
	// An explicit stack: a chain of siblings can be as long as the index is large.
	std::vector<SNode*> stack;
	if (node != nullptr)
	{
		stack.push_back(node);
	}
	while (!stack.empty())
	{
		SNode* current = stack.back();
		stack.pop_back();
		for (SNode* child : {current->m_Eq, current->m_Lo, current->m_Hi})
		{
			if (child != nullptr)
			{
				stack.push_back(child);
			}
		}
		delete current;
	}
}

// The name must not be empty, which Insert ensures: position is advanced before it is compared
// with the size, so a size of 0 would never match.
void CStringIndex::TreeInsert(const std::string& name, Value value)
{
	// Points at the link that led here, so a new node can be hung in place without remembering its
	// parent.
	SNode** link = &m_Root;
	std::size_t position = 0;
	for (;;)
	{
		const char c = Lower(name[position]);
		if (*link == nullptr)
		{
			*link = new SNode{-1, c, nullptr, nullptr, nullptr};
		}
		SNode* node = *link;
		if (c == node->m_Character)
		{
			if (++position == name.size())
			{
				node->m_Value = value;
				break;
			}
			link = &node->m_Eq;
		}
		else
		{
			link = c < node->m_Character ? &node->m_Lo : &node->m_Hi;
		}
	}
	++m_Count;
}

void CStringIndex::AddPending(const std::string& name, Value value)
{
	SPendingEntry* entry = new SPendingEntry{value, name, false};
	// Byte-wise order, case-sensitive; equal names keep their insertion order.
	for (auto* node = m_Pending.GetHead(); node != nullptr; node = node->m_Next)
	{
		if (node->m_Value->m_Name > name)
		{
			m_Pending.InsertBefore(entry, node);
			return;
		}
	}
	m_Pending.PushBack(entry);
}

void CStringIndex::ClearPending()
{
	m_Pending.ClearOwnedList();
}
