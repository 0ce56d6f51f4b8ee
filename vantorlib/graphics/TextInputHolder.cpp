/*
 * Builds and empties the chains of waiting input; each list owns its nodes.
 */
#include "graphics/TextInputHolder.h"

namespace
{
	void FreeTextInputNodes(STextInputNodeList& list)
	{
		while (list.first != nullptr)
		{
			// Read before the delete, which takes the link with the node.
			STextInputNode* next = list.first->next;
			delete list.first;
			list.first = next;
		}
		list.count = 0;
		list.total = 0;
	}

	void FreeTextInputString(std::string& text)
	{
		text.clear();
		text.shrink_to_fit();
	}
}

void STextInputNodeList::Append(int value)
{
	// Walks the links themselves, so an empty list needs no case of its own.
	STextInputNode** end = &first;
	while (*end != nullptr)
		end = &(*end)->next;
	*end = new STextInputNode{value, nullptr};
	++count;
	++total;
}

void DestroyTextInputHolder(STextInputHolder& holder)
{
	FreeTextInputNodes(holder.characters);
	FreeTextInputNodes(holder.commands);
	FreeTextInputString(holder.text);
	FreeTextInputString(holder.composition);
}
