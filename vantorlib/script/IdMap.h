// A hash table of id objects keyed by the pair each object holds, for looking objects up by id.
#pragma once

#include "core/IdPair.h"

#include <functional>
#include <mutex>

class CId;

class IdMap
{
public:
	static constexpr uint32_t BUCKET_COUNT = 8191;

	IdMap();
	~IdMap();
	IdMap(const IdMap&) = delete;
	IdMap& operator=(const IdMap&) = delete;

	// Enters the object under the pair it holds, ahead of any other holding that pair.
	void Insert(CId* object);
	// Removes this object's entry from the bucket of the given pair; false when it has none there.
	bool Remove(CId* object, const CIdPair& pair);
	// The newest object that holds the pair, or null.
	CId* Find(const CIdPair& pair) const;
	// Frees every entry; the objects themselves are not touched.
	void Clear();
	int GetCount() const { return m_Count; }

private:
	struct SNode
	{
		CId* object;
		SNode* next;
	};

	static uint32_t BucketOf(const CIdPair& pair) { return pair.GetHashKey() % BUCKET_COUNT; }

	int m_Count = 0;
	SNode* m_Buckets[BUCKET_COUNT];

	friend void IdMapForEach(const IdMap& map, const std::function<void(CId*)>& function);
};

// Calls the function with every object of the map, bucket by bucket, each bucket from its head.
void IdMapForEach(const IdMap& map, const std::function<void(CId*)>& function);

// For id objects entering and leaving the maps of the registry: holds the maps against other threads.
std::unique_lock<std::recursive_mutex> LockIdMaps();
// The registry's map for pairs of this pair's type, or null while the registry is not initialised.
IdMap* GetIdMapFor(const CIdPair& pair);
