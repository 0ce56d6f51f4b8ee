// The walk along the "parent" names of a ".gui" type, with which a type takes what it leaves unset from its ancestors.
#pragma once

#include <set>
#include <string>

#include "core/TernarySearchTree.h"
#include "gui/GuiType.h"

// Hands the ancestors of the type, nearest first, to take while it answers true (keys are still unset). The walk
// ends at an empty name, at the type's own name, at a type already visited (so every loop ends), and at a name with
// no type of the type's class, which is logged.
template<class Type, class Take>
void WalkGuiParents(const Type& type, const CTernarySearchTree& types, Take&& take)
{
	std::set<const CGuiType*> visited = {&type};
	for (std::string name = type.GetParentName(); !name.empty() && name != type.GetName();)
	{
		const auto* ancestor = dynamic_cast<const Type*>(reinterpret_cast<CGuiType*>(types.Find(name)));
		if (ancestor == nullptr)
		{
			type.LogUnresolvedName("parent", name);
			return;
		}
		if (!visited.insert(ancestor).second || !take(*ancestor))
			return;
		name = ancestor->GetParentName();
	}
}
