/*
 * Stores names as paths of lower-cased characters in a ternary search tree. At each node a smaller
 * character goes to lo, a larger one to hi, and a match moves to eq and on to the next character.
 * Add inserts at once, or during a batch queues the name in a sorted list that EndBatch feeds to
 * the tree in an order that keeps sibling chains short.
 */
#include "core/TernarySearchTree.h"

#include <vector>

namespace
{
	// The standard tolower of the C locale: only A to Z change.
	char Lower(char c)
	{
		return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
	}
}

CTernarySearchTree::CTernarySearchTree(Value noValue)
	: m_NoValue(noValue)
{
}

CTernarySearchTree::~CTernarySearchTree()
{
	FreeSubtree(m_Root);
	ClearPending();
}

CTernarySearchTree::Value CTernarySearchTree::Find(const std::string& name) const
{
	return Find(name.c_str());
}

CTernarySearchTree::Value CTernarySearchTree::Find(const char* name) const
{
	if (m_Root == nullptr)
		return m_NoValue;
	return FindInTree(m_Root, name);
}

CTernarySearchTree::Value CTernarySearchTree::FindInTree(const SNode* node, const char* query) const
{
	if (query == nullptr || *query == '\0')
		return m_NoValue;
	while (node != nullptr)
	{
		const char c = Lower(*query);
		if (c == node->m_Character)
		{
			// A query that ends inside a longer name lands on a node still holding m_NoValue, so a
			// mere prefix counts as absent.
			if (*++query == '\0')
				return node->m_Value;
			node = node->m_Eq;
		}
		else
		{
			// A sideways step keeps the same query character; it is used up by a match alone.
			node = c < node->m_Character ? node->m_Lo : node->m_Hi;
		}
	}
	return m_NoValue;
}

void CTernarySearchTree::BeginBatch()
{
	m_Batch = true;
}

void CTernarySearchTree::EndBatch()
{
	m_Batch = false;
	std::vector<SPendingEntry*> entries;
	entries.reserve(static_cast<std::size_t>(m_Pending.GetCount()));
	for (SPendingEntry* entry : m_Pending)
		entries.push_back(entry);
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
	// With 7 entries the passes insert index 3, then 1 and 5, then 0, 2, 4 and 6; entries met
	// again are skipped through m_Inserted.
	std::size_t start = n / 2;
	while (step > 0)
	{
		for (std::size_t i = start; i < n; i += step)
			insert(i);
		start /= 2;
		// Rounding up would hold a step of 1 at 1 for ever, so small steps are halved downwards to
		// reach 0 and end the loop.
		step = step > 2 ? (step + 1) / 2 : step / 2;
	}
	// Picks up what the passes missed: with 8 entries they start at 4, 2 and 1, and index 0 is
	// left.
	for (std::size_t i = 0; i < n; ++i)
		insert(i);
	ClearPending();
}

// An open batch stays open: m_Batch is not reset, so later names are queued again.
void CTernarySearchTree::Clear()
{
	FreeSubtree(m_Root);
	m_Root = nullptr;
	ClearPending();
	m_Count = 0;
}

void CTernarySearchTree::Add(const std::string& name, Value value)
{
	if (name.empty())
		return;
	if (m_Batch)
		AddPending(name, value);
	else
		TreeInsert(name, value);
}

void CTernarySearchTree::FreeSubtree(SNode* node)
{
	// An explicit stack: a chain of siblings can be as long as the dictionary is large.
	std::vector<SNode*> stack;
	if (node != nullptr)
		stack.push_back(node);
	while (!stack.empty())
	{
		SNode* current = stack.back();
		stack.pop_back();
		for (SNode* child : {current->m_Eq, current->m_Lo, current->m_Hi})
		{
			if (child != nullptr)
				stack.push_back(child);
		}
		delete current;
	}
}

// The name must not be empty, which Add ensures, because the first character is read before the
// length is tested.
void CTernarySearchTree::TreeInsert(const std::string& name, Value value)
{
	// Pointing at the link rather than the node lets a new node be hung on the root or any branch
	// in the same way.
	SNode** link = &m_Root;
	std::size_t position = 0;
	for (;;)
	{
		const char c = Lower(name[position]);
		if (*link == nullptr)
			*link = new SNode{m_NoValue, c, nullptr, nullptr, nullptr};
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

void CTernarySearchTree::AddPending(const std::string& name, Value value)
{
	SPendingEntry* entry = new SPendingEntry{value, name, false};
	// Byte-wise order, case-sensitive; equal names keep their arrival order.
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

void CTernarySearchTree::ClearPending()
{
	m_Pending.ClearOwnedList();
}
