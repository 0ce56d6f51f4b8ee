// How an owner empties an engine list of the objects it owns: child triggers, effects, dated entries.
#pragma once

#include "core/List.h"

class OwnedList
{
public:
	// Deletes every object of the list through its destructor, frees the nodes and empties the list;
	// a null value only has its node freed. The list's lock flag stays as it was.
	template <class T>
	static void DeleteAll(CList<T*>& list)
	{
		list.ClearOwnedList();
	}
};
