// Case-insensitive dictionary from names to values, filled one name at a time or in a batch built in balanced
// order: GUI types and window children, flag and variable sets, sound names and data-language keywords.
#pragma once

#include <cstdint>
#include <string>

#include "core/List.h"

class CTernarySearchTree
{
public:
	// An integer or an object pointer; the dictionary owns no value.
	using Value = std::intptr_t;

	struct SNode
	{
		Value m_Value;
		// Lower-cased; compared as a signed byte, so bytes 128 to 255 order below ASCII.
		char m_Character;
		SNode* m_Lo;
		SNode* m_Hi;
		SNode* m_Eq;
	};

	// noValue is what lookups answer for a name that is not stored: null for object dictionaries.
	explicit CTernarySearchTree(Value noValue = 0);
	virtual ~CTernarySearchTree();
	CTernarySearchTree(const CTernarySearchTree&) = delete;
	CTernarySearchTree& operator=(const CTernarySearchTree&) = delete;

	// The value stored for the name, ignoring case; noValue when absent, empty or only a prefix of stored
	// names. Names still pending in a batch are not found. Lookups change nothing, so any thread may make them
	// while no thread adds.
	virtual Value Find(const std::string& name) const;
	virtual Value Find(const char* name) const;
	// Until EndBatch, Add only queues names in byte order; EndBatch inserts them median first.
	virtual void BeginBatch();
	virtual void EndBatch();
	// Frees every node and pending entry; the values are untouched.
	virtual void Clear();
	// Overwrites the value of a name stored before in any letter case; an empty name is ignored.
	virtual void Add(const std::string& name, Value value);

	// The lookup walk from a node on (the root for a whole-dictionary lookup).
	Value FindInTree(const SNode* node, const char* query) const;

	// Calls visit (name as stored lower-cased, value) for each stored name in alphabetical order of its
	// lower-cased letters: lower subtree, the node's own entry, the longer names, the higher subtree.
	template<class Visit>
	void Walk(Visit&& visit) const
	{
		std::string prefix;
		WalkNode(m_Root, prefix, visit);
	}

	const SNode* GetRoot() const { return m_Root; }
	// Tree insertions made so far, repeated names counted again.
	int GetCount() const { return m_Count; }
	bool IsBatch() const { return m_Batch; }
	Value GetNoValue() const { return m_NoValue; }

protected:
	// Frees the node with its eq, lo and hi subtrees.
	virtual void FreeSubtree(SNode* node);

private:
	struct SPendingEntry
	{
		Value m_Value;
		std::string m_Name;
		bool m_Inserted;
	};

	template<class Visit>
	void WalkNode(const SNode* node, std::string& prefix, Visit& visit) const
	{
		if (node == nullptr)
			return;
		WalkNode(node->m_Lo, prefix, visit);
		prefix.push_back(node->m_Character);
		if (node->m_Value != m_NoValue)
			visit(prefix, node->m_Value);
		WalkNode(node->m_Eq, prefix, visit);
		prefix.pop_back();
		WalkNode(node->m_Hi, prefix, visit);
	}

	void TreeInsert(const std::string& name, Value value);
	void AddPending(const std::string& name, Value value);
	void ClearPending();

	SNode* m_Root = nullptr;
	bool m_Batch = false;
	int m_Count = 0;
	Value m_NoValue;
	CList<SPendingEntry*> m_Pending;
};

// The name the game's flag and variable sets know the dictionary by.
using CNameTree = CTernarySearchTree;
