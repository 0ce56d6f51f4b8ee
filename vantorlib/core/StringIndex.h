// Case-insensitive name lookup built once and read often (sound names, data-language keywords): the engine's
// name dictionary with -1 for a name that is not stored, filled one name at a time or in bulk.
#pragma once

#include "core/TernarySearchTree.h"

class CStringIndex : public CTernarySearchTree
{
public:
	CStringIndex() : CTernarySearchTree(-1) {}

	// Until EndBulkInsert, inserts are collected in name order and then built into the tree so that it stays balanced.
	void BeginBulkInsert() { BeginBatch(); }
	void EndBulkInsert() { EndBatch(); }
	// Overwrites the value of a name stored before; an empty name is ignored.
	void Insert(const std::string& name, Value value) { Add(name, value); }
	bool IsBulkInsert() const { return IsBatch(); }
};
