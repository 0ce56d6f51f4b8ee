// The gfx type classes by the ".gfx" keyword that makes them: the engine's own, and those the GUI framework and the game register at start-up.
#pragma once

class CGfxType;
class CGraphics;

class CGfxTypeFactory
{
public:
	// A new type of one class for the graphics object.
	using Maker = CGfxType* (*)(CGraphics& graphics);

	// The keyword's blocks make the maker's types from now on; a later maker of the keyword replaces an earlier one,
	// and a null maker takes the keyword's class away. Answers the maker it replaces, null for none.
	static Maker Register(int keyword, Maker maker);
	// A new type of the keyword's class, carrying the keyword; null when no class has the keyword.
	static CGfxType* Create(int keyword, CGraphics& graphics);
	static bool IsRegistered(int keyword);
};
