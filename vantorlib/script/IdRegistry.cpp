/*
 * Owns the static and dynamic id maps, the machine number and counter that dynamic ids are made
 * from, and the list of named sessions. InitIds creates what is absent and ShutdownIds frees it;
 * outside that span lookups give null. Maps and sessions hold plain pointers and do not delete the
 * objects behind them.
 */
#include "script/IdRegistry.h"

#include "core/SpinLock.h"
#include "script/Id.h"
#include "script/IdMap.h"

#include <memory>
#include <utility>
#include <vector>

namespace
{
	struct SSessionEntry
	{
		std::string name;
		CSession* session;
	};

	// Guards the maps and the session list; always taken before the id lock.
	std::recursive_mutex g_MapLock;
	// Guards the machine id and the dynamic counter.
	SpinLockByte g_IdLock{0};
	uint16_t g_MachineId = 0;
	int32_t g_Counter = 0;
	std::unique_ptr<IdMap> g_StaticMap;
	std::unique_ptr<IdMap> g_DynamicMap;
	std::unique_ptr<std::vector<SSessionEntry>> g_Sessions;
	bool g_Initialised = false;

	// The flags are cleared first, because the entries that Clear frees are the way to reach the
	// objects. A forgotten object then leaves the maps alone when its pair changes or it is
	// destroyed.
	void ForgetObjects(IdMap& map)
	{
		IdMapForEach(map, [](CId* object) { object->ClearRegistered(); });
		map.Clear();
	}
}

// A start of 0 begins afresh: sessions and dynamic objects are forgotten, while static ones stay.
// Another start only moves the counter, so after 41 the next dynamic id is 42.
void InitIds(int32_t counterStart, uint16_t machineId)
{
	std::lock_guard mapLock(g_MapLock);
	CSpinLockGuard idLock(g_IdLock);
	g_MachineId = machineId;
	if (counterStart == 0)
	{
		if (g_DynamicMap)
		{
			g_Sessions.reset();
			ForgetObjects(*g_DynamicMap);
		}
		g_Counter = 0;
	}
	else
	{
		g_Counter = counterStart;
	}
	if (!g_DynamicMap)
		g_DynamicMap = std::make_unique<IdMap>();
	if (!g_StaticMap)
		g_StaticMap = std::make_unique<IdMap>();
	if (!g_Sessions)
		g_Sessions = std::make_unique<std::vector<SSessionEntry>>();
	g_Initialised = true;
}

void ShutdownIds()
{
	std::lock_guard mapLock(g_MapLock);
	g_Sessions.reset();
	for (auto* map : {&g_DynamicMap, &g_StaticMap})
	{
		if (*map)
			ForgetObjects(**map);
		map->reset();
	}
	g_Initialised = false;
}

std::unique_lock<std::recursive_mutex> LockIdMaps()
{
	return std::unique_lock(g_MapLock);
}

// The caller must hold the map lock for as long as it uses the pointer, since ShutdownIds frees
// the maps.
IdMap* GetIdMapFor(const CIdPair& pair)
{
	return pair.IsDynamic() ? g_DynamicMap.get() : g_StaticMap.get();
}

CId* FindObjectById(const CIdPair& pair)
{
	std::lock_guard mapLock(g_MapLock);
	const IdMap* map = GetIdMapFor(pair);
	return map ? map->Find(pair) : nullptr;
}

void MakeDynamicId(CIdPair& pair)
{
	CSpinLockGuard idLock(g_IdLock);
	++g_Counter;
	pair = CIdPair(g_MachineId + CIdPair::LAST_STATIC_TYPE, static_cast<uint32_t>(g_Counter));
}

uint16_t GetOwnMachineId()
{
	CSpinLockGuard idLock(g_IdLock);
	return g_MachineId;
}

// The table needs room for count entries, one for each machine number from 0. An entry whose id
// stays 0 means that no id of that machine was found.
void CollectHighestIds(CIdPair* table, int count)
{
	for (int i = 0; i < count; ++i)
		table[i] = CIdPair(CIdPair::LAST_STATIC_TYPE + i, 0);

	const auto raise = [table, count](CId* object) {
		const CIdPair& pair = object->GetPair();
		if (pair.type < CIdPair::LAST_STATIC_TYPE)
			return;
		const uint32_t machine = pair.type - CIdPair::LAST_STATIC_TYPE;
		if (machine < static_cast<uint32_t>(count) && pair.id > table[machine].id)
			table[machine].id = pair.id;
	};
	std::lock_guard mapLock(g_MapLock);
	for (const IdMap* map : {g_DynamicMap.get(), g_StaticMap.get()})
	{
		if (map)
			IdMapForEach(*map, raise);
	}
}

void ResumeDynamicIds(const CIdPair& pair)
{
	// A highest id of 0 names nothing in use; resuming from it would wipe every dynamic id.
	if (pair.id == 0 || pair.type < CIdPair::LAST_STATIC_TYPE)
		return;
	// The id lock is released again before InitIds takes the map lock, which keeps the order of
	// the two.
	const uint16_t machine = GetOwnMachineId();
	if (pair.type - CIdPair::LAST_STATIC_TYPE == machine)
		InitIds(static_cast<int32_t>(pair.id), machine);
}

void RegisterSession(const std::string& name, CSession* session)
{
	std::lock_guard mapLock(g_MapLock);
	if (!g_Initialised)
		InitIds(0, 0);
	g_Sessions->push_back({name, session});
}

CSession* FindSession(const std::string& name)
{
	std::lock_guard mapLock(g_MapLock);
	if (!g_Sessions)
		return nullptr;
	for (const SSessionEntry& entry : *g_Sessions)
	{
		if (entry.name == name)
			return entry.session;
	}
	return nullptr;
}

void UnregisterSession(const std::string& name)
{
	std::lock_guard mapLock(g_MapLock);
	if (!g_Sessions)
		return;
	// The search runs from the end, so the newest session of that name is removed. The base of a
	// reverse iterator lies one element further on, hence the extra step before erasing.
	for (auto it = g_Sessions->rbegin(); it != g_Sessions->rend(); ++it)
	{
		if (it->name == name)
		{
			g_Sessions->erase(std::next(it).base());
			return;
		}
	}
}
