// A sprite button that shows further sprites over its own, laid out in a grid inside it, all taking the button's look.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "gui/GuiButton.h"

class CMultiSpriteButton : public CGuiButton
{
public:
	using SAttribute = std::pair<std::string, std::string>;

	// The definition's text, orientation, size, rotation, scale and border are not used: the button draws its
	// sprite alone at its position.
	CMultiSpriteButton(CGraphics& graphics, CGuiManager& manager, const SButtonDefinition& definition, CRenderObject* renderParent,
		const CGuiType* type = nullptr);
	// The further sprites go before the button's own.
	~CMultiSpriteButton() override;

	// Adds the sprites of the "sprites" record (names split at ";"): column by column from the left, each column
	// filled from the top, as many rows as fit the button's height (one row when none fits). Names without a
	// sprite type of that name and sprites without size are skipped, keeping their place in the grid.
	void ApplyAttributes(const std::vector<SAttribute>& attributes);
	const std::vector<CRenderObject*>& GetExtraSprites() const { return m_ExtraSprites; }
	// Where the sprite of that index among count goes, from the button's bottom-left corner with y up, for
	// sprites of that size in a button of that size.
	static SPoint GridOffset(int index, int count, SPoint button, SPoint sprite);

protected:
	void ShowNormal() override;
	void ShowPressed() override;
	void ShowHover() override;
	void ShowDisabled() override;

private:
	void SetExtraState(int state);

	CGraphics& m_Graphics;
	std::vector<CRenderObject*> m_ExtraSprites;
};
