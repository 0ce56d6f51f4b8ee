// The engine's doubly linked list of units, provinces, listeners and the like; it can be locked while it is walked, so that removals during the walk only mark nodes until the unlock.
#pragma once

#include <type_traits>
#include <vector>

template <class T>
class CList
{
public:
	struct Node
	{
		T m_Value;
		Node* m_Prev;
		Node* m_Next;
		bool m_Removed;
	};

	// Walks the values from the head; nodes marked while locked are still visited.
	class Iterator
	{
	public:
		explicit Iterator(Node* node) : m_Node(node) {}
		T& operator*() const { return m_Node->m_Value; }
		Iterator& operator++()
		{
			m_Node = m_Node->m_Next;
			return *this;
		}
		bool operator==(const Iterator& other) const { return m_Node == other.m_Node; }

	private:
		Node* m_Node;
	};

	CList() = default;

	// Copies every element in order, marked ones included; the copy is unlocked.
	CList(const CList& source)
	{
		AppendAll(source);
	}

	CList& operator=(const CList& source)
	{
		if (this != &source)
		{
			ListClear();
			AppendAll(source);
		}
		return *this;
	}

	~CList()
	{
		ListClear();
	}

	Node* GetHead() const { return m_Head; }
	Node* GetTail() const { return m_Tail; }
	// Marked nodes count until the unlock purges them.
	int GetCount() const { return m_Count; }
	bool IsEmpty() const { return m_Head == nullptr; }
	bool IsLocked() const { return m_Locked; }

	Iterator begin() const { return Iterator(m_Head); }
	Iterator end() const { return Iterator(nullptr); }

	// A copy of the values in order, marked ones included, to walk while the list changes.
	std::vector<T> ToVector() const
	{
		std::vector<T> values;
		for (Node* node = m_Head; node != nullptr; node = node->m_Next)
		{
			values.push_back(node->m_Value);
		}
		return values;
	}

	Node* PushBack(const T& value)
	{
		Node* node = new Node{value, m_Tail, nullptr, false};
		if (m_Tail != nullptr)
		{
			m_Tail->m_Next = node;
		}
		else
		{
			m_Head = node;
		}
		m_Tail = node;
		++m_Count;
		return node;
	}

	// Links a new node in before the given one; on an empty list the given node is null.
	Node* InsertBefore(const T& value, Node* before)
	{
		if (before == nullptr)
		{
			return PushBack(value);
		}
		Node* node = new Node{value, before->m_Prev, before, false};
		if (before->m_Prev != nullptr)
		{
			before->m_Prev->m_Next = node;
		}
		else
		{
			m_Head = node;
		}
		before->m_Prev = node;
		++m_Count;
		return node;
	}

	// While locked the node is only marked; the unlock removes it.
	bool Remove(Node* node)
	{
		if (node == nullptr)
		{
			return false;
		}
		if (m_Locked)
		{
			node->m_Removed = true;
			return true;
		}
		Unlink(node);
		return true;
	}

	// Removes the first node holding the value (whole values compared, pointers included).
	bool RemoveValue(const T& value)
	{
		return Remove(FindFrom(m_Head, value));
	}

	// The first node from start onward (start included) holding the value.
	Node* FindFrom(Node* start, const T& value) const
	{
		for (Node* node = start; node != nullptr; node = node->m_Next)
		{
			if (node->m_Value == value)
			{
				return node;
			}
		}
		return nullptr;
	}

	// The first node whose element's key, as the projection reads it, equals the key.
	template <class K, class Projection>
	Node* FindByKey(const K& key, Projection project) const
	{
		for (Node* node = m_Head; node != nullptr; node = node->m_Next)
		{
			if (project(node->m_Value) == key)
			{
				return node;
			}
		}
		return nullptr;
	}

	// Frees every node; the elements are not touched.
	void ListClear()
	{
		Node* node = m_Head;
		while (node != nullptr)
		{
			Node* next = node->m_Next;
			delete node;
			node = next;
		}
		m_Head = nullptr;
		m_Tail = nullptr;
		m_Count = 0;
	}

	// Deletes every element the list owns, then empties it.
	void ClearOwnedList()
	{
		static_assert(std::is_pointer_v<T>, "only a list of pointers owns its elements");
		for (Node* node = m_Head; node != nullptr; node = node->m_Next)
		{
			delete node->m_Value;
		}
		ListClear();
	}

	void Lock()
	{
		m_Locked = true;
	}

	// Ends a walk: every node marked during it is unlinked and freed.
	void Unlock()
	{
		m_Locked = false;
		Node* node = m_Head;
		while (node != nullptr)
		{
			Node* next = node->m_Next;
			if (node->m_Removed)
			{
				Unlink(node);
			}
			node = next;
		}
	}

private:
	void AppendAll(const CList& source)
	{
		for (Node* node = source.m_Head; node != nullptr; node = node->m_Next)
		{
			PushBack(node->m_Value);
		}
	}

	void Unlink(Node* node)
	{
		if (node->m_Prev != nullptr)
		{
			node->m_Prev->m_Next = node->m_Next;
		}
		else
		{
			m_Head = node->m_Next;
		}
		if (node->m_Next != nullptr)
		{
			node->m_Next->m_Prev = node->m_Prev;
		}
		else
		{
			m_Tail = node->m_Prev;
		}
		delete node;
		--m_Count;
	}

	Node* m_Head = nullptr;
	Node* m_Tail = nullptr;
	int m_Count = 0;
	bool m_Locked = false;
};
