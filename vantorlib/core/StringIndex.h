// Case-insensitive name lookup built once and read often (sound names, data-language keywords): a ternary search tree, filled one name at a time or in bulk in balanced order.
#pragma once

#include <cstdint>
#include <string>

#include "core/List.h"

class CStringIndex
{
public:
	using Value = std::intptr_t;

	CStringIndex();
	virtual ~CStringIndex();
	CStringIndex(const CStringIndex&) = delete;
	CStringIndex& operator=(const CStringIndex&) = delete;

	// The value stored for the name, ignoring case; -1 when absent or only a prefix of stored names.
	// Names still pending in a bulk insert are not found.
	virtual Value Find(const std::string& name) const;
	virtual Value Find(const char* name) const;
	// Until EndBulkInsert, inserts are collected in name order and then built into the tree so that it stays balanced.
	virtual void BeginBulkInsert();
	virtual void EndBulkInsert();
	virtual void Clear();
	// Overwrites the value of a name stored before; an empty name is ignored.
	virtual void Insert(const std::string& name, Value value);

	// Tree inserts made so far, repeated names counted again.
	int GetCount() const { return m_Count; }
	bool IsBulkInsert() const { return m_Bulk; }

protected:
	struct SNode
	{
		Value m_Value;
		char m_Character;
		SNode* m_Lo;
		SNode* m_Hi;
		SNode* m_Eq;
	};

	const SNode* GetRoot() const { return m_Root; }
	// Frees the node with its eq, lo and hi subtrees.
	virtual void FreeNode(SNode* node);

private:
	struct SPendingEntry
	{
		Value m_Value;
		std::string m_Name;
		bool m_Inserted;
	};

	void TreeInsert(const std::string& name, Value value);
	void AddPending(const std::string& name, Value value);
	void ClearPending();

	SNode* m_Root = nullptr;
	bool m_Bulk = false;
	int m_Count = 0;
	CList<SPendingEntry*> m_Pending;
};
