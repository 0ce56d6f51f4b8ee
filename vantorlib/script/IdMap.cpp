/*
 * Chains the entries of each bucket with the newest first. An object's pair must not change while
 * it is entered, because removal searches only the bucket of the pair it is given.
 */
#include "script/IdMap.h"

#include "script/Id.h"

IdMap::IdMap()
{
	for (SNode*& head : m_Buckets)
		head = nullptr;
}

IdMap::~IdMap()
{
	Clear();
}

void IdMap::Insert(CId* object)
{
	SNode*& head = m_Buckets[BucketOf(object->GetPair())];
	head = new SNode{object, head};
	++m_Count;
}

bool IdMap::Remove(CId* object, const CIdPair& pair)
{
	// The link is the pointer that leads to the node, so the head and later nodes are unlinked
	// alike.
	for (SNode** link = &m_Buckets[BucketOf(pair)]; *link; link = &(*link)->next)
	{
		if ((*link)->object == object)
		{
			SNode* node = *link;
			*link = node->next;
			delete node;
			--m_Count;
			return true;
		}
	}
	return false;
}

CId* IdMap::Find(const CIdPair& pair) const
{
	for (const SNode* node = m_Buckets[BucketOf(pair)]; node; node = node->next)
	{
		if (node->object->GetPair() == pair)
			return node->object;
	}
	return nullptr;
}

void IdMap::Clear()
{
	for (SNode*& head : m_Buckets)
	{
		while (head)
		{
			SNode* next = head->next;
			delete head;
			head = next;
		}
	}
	m_Count = 0;
}

// The function must not remove the entry it is called for, since the step to the next node is read
// afterwards.
void IdMapForEach(const IdMap& map, const std::function<void(CId*)>& function)
{
	for (const IdMap::SNode* head : map.m_Buckets)
	{
		for (const IdMap::SNode* node = head; node; node = node->next)
			function(node->object);
	}
}
