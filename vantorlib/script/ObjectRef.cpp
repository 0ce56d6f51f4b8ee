/*
 * Writes a reference as a bare id block and reads it back member by member, taking the name from
 * the reader's source before the block is read. Resolving looks the pair up anew on each call; the
 * null pair gives null without a lookup.
 */
#include "script/ObjectRef.h"

#include "script/Id.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CObjectRef::CObjectRef(const CId* object, std::string name)
	: m_Pair(object != nullptr ? object->GetPair() : CIdPair())
	, m_Name(object != nullptr ? std::move(name) : std::string())
{
}

void CObjectRef::Write(CScriptWriter& writer) const
{
	writer.WriteIdBlock(m_Pair);
}

void CObjectRef::Read(CScriptReader& reader)
{
	m_Name = reader.GetSourceName();
	CPersistent::Read(reader);
}

void CObjectRef::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_ID:
		reader.ReadUnsigned(m_Pair.id);
		break;
	case KEYWORD_TYPE:
	case KEYWORD_IDTYPE:
	{
		// The type passes through 16 bits, so 65537 is kept as 1.
		uint16_t type = 0;
		reader.ReadUnsignedShort(type);
		m_Pair.type = type;
		break;
	}
	default:
		CPersistent::ReadMember(reader, keyword);
		break;
	}
}

CId* CObjectRef::Resolve() const
{
	return m_Pair.IsNull() ? nullptr : FindObjectById(m_Pair);
}
