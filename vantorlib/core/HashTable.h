// Chained hash tables that hold named or numbered engine objects (sprite types, fonts, log channels, ids) and find them by a key the object carries.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/StringUtils.h"

// The key rule of the string-keyed tables: the object's name, hashed with StringHash.
template <class T>
struct SNameKeyRule
{
	using Key = std::string;
	static const std::string& GetKey(const T& object) { return object.GetName(); }
	static std::uint32_t Hash(const std::string& key) { return StringHash(key); }
};

// The key rule of the integer-keyed tables: a 32-bit key, reduced as an unsigned number.
template <class T>
struct SIntKeyRule
{
	using Key = std::int32_t;
	static std::int32_t GetKey(const T& object) { return object.GetKey(); }
	static std::uint32_t Hash(std::int32_t key) { return static_cast<std::uint32_t>(key); }
};

// Holds pointers to objects it does not own. The bucket count is fixed at creation; a new entry
// goes to the head of its chain without a duplicate check, so a later equal key shadows an earlier one.
// A table is used by one thread at a time.
template <class T, class KeyRule>
class CHashTable
{
	struct Node
	{
		T* m_Object;
		Node* m_Next;
	};

public:
	using Key = typename KeyRule::Key;
	static constexpr int DEFAULT_BUCKET_COUNT = 511;

	// Buckets in index order, each chain from its head.
	class Iterator
	{
	public:
		Iterator(const CHashTable* table, int bucket, Node* node) : m_Table(table), m_Bucket(bucket), m_Node(node) {}
		T* operator*() const { return m_Node->m_Object; }
		Iterator& operator++()
		{
			m_Node = m_Node->m_Next;
			if (m_Node == nullptr)
			{
				*this = m_Table->FirstFrom(m_Bucket + 1);
			}
			return *this;
		}
		bool operator==(const Iterator& other) const { return m_Node == other.m_Node; }

	private:
		const CHashTable* m_Table;
		int m_Bucket;
		Node* m_Node;
	};

	explicit CHashTable(int bucketCount = DEFAULT_BUCKET_COUNT)
		: m_BucketCount(bucketCount > 0 ? bucketCount : DEFAULT_BUCKET_COUNT)
		, m_Buckets(std::make_unique<Node*[]>(static_cast<std::size_t>(m_BucketCount)))
	{
	}

	~CHashTable()
	{
		Clear();
	}

	CHashTable(const CHashTable&) = delete;
	CHashTable& operator=(const CHashTable&) = delete;

	int GetCount() const { return m_Count; }
	int GetBucketCount() const { return m_BucketCount; }
	int GetBucketIndex(const Key& key) const
	{
		return static_cast<int>(KeyRule::Hash(key) % static_cast<std::uint32_t>(m_BucketCount));
	}

	void Insert(T* object)
	{
		Node*& head = m_Buckets[static_cast<std::size_t>(GetBucketIndex(KeyRule::GetKey(*object)))];
		head = new Node{object, head};
		++m_Count;
	}

	// The entry inserted last with this key; null when none.
	T* FindByKey(const Key& key) const
	{
		for (Node* node = m_Buckets[static_cast<std::size_t>(GetBucketIndex(key))]; node != nullptr; node = node->m_Next)
		{
			if (KeyRule::GetKey(*node->m_Object) == key)
			{
				return node->m_Object;
			}
		}
		return nullptr;
	}

	// Unlinks the first entry with this key; the object stays alive.
	bool Remove(const Key& key)
	{
		for (Node** link = &m_Buckets[static_cast<std::size_t>(GetBucketIndex(key))]; *link != nullptr;
			 link = &(*link)->m_Next)
		{
			Node* node = *link;
			if (KeyRule::GetKey(*node->m_Object) == key)
			{
				*link = node->m_Next;
				delete node;
				--m_Count;
				return true;
			}
		}
		return false;
	}

	// Frees the entries, not the objects.
	void Clear()
	{
		for (int i = 0; i < m_BucketCount; ++i)
		{
			Node*& head = m_Buckets[static_cast<std::size_t>(i)];
			while (head != nullptr)
			{
				Node* next = head->m_Next;
				delete head;
				head = next;
			}
		}
		m_Count = 0;
	}

	// Deletes every object (shadowed ones too); the entries stay until Clear.
	void DeleteValues()
	{
		for (T* object : *this)
		{
			delete object;
		}
	}

	template <class Function>
	void ForEach(Function function) const
	{
		for (T* object : *this)
		{
			function(object);
		}
	}

	Iterator begin() const { return FirstFrom(0); }
	Iterator end() const { return Iterator(this, m_BucketCount, nullptr); }

private:
	Iterator FirstFrom(int bucket) const
	{
		for (; bucket < m_BucketCount; ++bucket)
		{
			if (Node* head = m_Buckets[static_cast<std::size_t>(bucket)])
			{
				return Iterator(this, bucket, head);
			}
		}
		return end();
	}

	int m_Count = 0;
	int m_BucketCount;
	std::unique_ptr<Node*[]> m_Buckets;
};

// Objects found by their name (GetName, or a rule of their own).
template <class T, class KeyRule = SNameKeyRule<T>>
using CStringHashTable = CHashTable<T, KeyRule>;

// Objects found by a 32-bit integer key (GetKey, or a rule of their own).
template <class T, class KeyRule = SIntKeyRule<T>>
using IntHashTable = CHashTable<T, KeyRule>;
