// A reference to a saved object by its engine id: only the id is written and read; the object is looked up
// again when the reference is resolved, so a reference never outlives what it names.
#pragma once

#include "core/IdPair.h"
#include "script/Persistent.h"

#include <string>

class CId;

class CObjectRef : public CPersistent
{
public:
	// The empty reference: the null id, no name.
	CObjectRef() = default;
	// A reference to the object's id and the given name; null gives the empty reference.
	CObjectRef(const CId* object, std::string name);

	// The id block alone, without a key.
	void Write(CScriptWriter& writer) const override;
	// An id block; the name becomes the reader's name (for a command, the session that read it).
	void Read(CScriptReader& reader) override;
	// "id" and "type" of an id block.
	void ReadMember(CScriptReader& reader, int keyword) override;

	// The object registered under the id now; null when nothing is.
	CId* Resolve() const;

	const CIdPair& GetPair() const { return m_Pair; }
	void SetPair(const CIdPair& pair) { m_Pair = pair; }
	const std::string& GetName() const { return m_Name; }
	bool IsEmpty() const { return m_Pair.IsNull(); }

	bool operator==(const CObjectRef& other) const { return m_Pair == other.m_Pair; }

private:
	CIdPair m_Pair;
	std::string m_Name;
};
