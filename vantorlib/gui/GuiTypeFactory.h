// The GUI type classes by the ".gui" keyword that makes them; the framework and the controls register theirs at start-up.
#pragma once

class CGuiManager;
class CGuiType;

class CGuiTypeFactory
{
public:
	// A new type of one class for the manager.
	using Maker = CGuiType* (*)(CGuiManager& manager);

	// The keyword's blocks make the maker's types from now on; a later maker replaces an earlier one, and a null
	// maker takes the keyword's class away.
	static void Register(int keyword, Maker maker);
	// A new type of the keyword's class; null when no class has the keyword.
	static CGuiType* Create(int keyword, CGuiManager& manager);
	static bool IsRegistered(int keyword);
};
