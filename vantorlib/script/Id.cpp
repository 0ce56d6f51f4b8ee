/*
 * Keeps the pair of an id object in step with its entry in the registry's maps. Both the map and
 * the bucket follow from the pair held, so a registered object leaves under its old pair before it
 * stores the new one and enters again, all under the map lock.
 */
#include "script/Id.h"

#include "core/Log.h"
#include "script/IdMap.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

namespace
{
	// Types below this may be shared by several objects.
	constexpr uint32_t FIRST_UNIQUE_TYPE = 101;

	void LogDuplicate(const CIdPair& pair)
	{
		CLog("id", __LINE__, LOG_VANTOR_ERROR) << "Failed to create id " << pair.id << " " << pair.type
			<< ". Already exists in game." << std::endl;
	}
}

CId::CId() = default;

CId::CId(const CIdPair& pair)
	: CId()
{
	Create(pair);
}

CId::CId(const CId& other)
	: CPersistent(other), m_Pair(other.m_Pair)
{
}

// Only the pair is taken over; whether this object is registered does not change.
CId& CId::operator=(const CId& other)
{
	if (this != &other)
	{
		TakePair(other.m_Pair);
	}
	return *this;
}

CId::~CId()
{
	Unregister();
}

// The lock spans both the search and the insertion, so no other thread can take the pair in
// between. A taken pair of type 100 is logged but kept, while one of type 101 is also replaced.
void CId::Create(const CIdPair& pair)
{
	auto lock = LockIdMaps();
	CIdPair newPair = pair;
	const IdMap* map = GetIdMapFor(pair);
	if (map && map->Find(pair))
	{
		LogDuplicate(pair);
		if (pair.type >= FIRST_UNIQUE_TYPE)
			MakeDynamicId(newPair);
	}
	else if (pair.IsNull())
	{
		MakeDynamicId(newPair);
	}

	if (m_Registered)
		LeaveMap();
	m_Pair = newPair;
	EnterMap();
	m_Registered = true;
}

void CId::NewDynamicId()
{
	CIdPair pair;
	MakeDynamicId(pair);
	Create(pair);
}

bool CId::Unregister()
{
	auto lock = LockIdMaps();
	if (!m_Registered || !GetIdMapFor(m_Pair))
		return false;
	LeaveMap();
	return true;
}

void CId::TakePair(const CIdPair& pair)
{
	auto lock = LockIdMaps();
	if (m_Registered)
		LeaveMap();
	m_Pair = pair;
	if (m_Registered)
		EnterMap();
}

void CId::EnterMap()
{
	if (IdMap* map = GetIdMapFor(m_Pair))
		map->Insert(this);
}

void CId::LeaveMap()
{
	if (IdMap* map = GetIdMapFor(m_Pair))
		map->Remove(this, m_Pair);
}

void CId::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteId(KEYWORD_ID, m_Pair);
}

void CId::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword != KEYWORD_ID)
	{
		CPersistent::ReadMember(reader, keyword);
		return;
	}
	CIdPair pair;
	reader.ReadId(pair);
	TakePair(pair);
}
