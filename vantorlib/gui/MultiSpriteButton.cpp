/*
 * Lays extra sprites over a button's own sprite and keeps them in step with it. The constructor
 * strips the definition to a plain sprite, ApplyAttributes must then be called to create the
 * extras, and each look change runs the base button first and passes its frame number on through
 * SetExtraState.
 */
#include "gui/MultiSpriteButton.h"

#include <algorithm>

#include "core/StringUtils.h"
#include "graphics/Graphics.h"
#include "gui/GuiAssets.h"
#include "gui/GuiOrientation.h"
#include "gui/GuiPoint.h"

namespace
{
	SButtonDefinition PlainSpriteDefinition(SButtonDefinition definition)
	{
		definition.buttonFont.clear();
		definition.orientation = ORIENTATION_CENTER;
		definition.size = SPoint{};
		definition.rotation = 0.0f;
		definition.scale = 1.0f;
		definition.borderSize = SPoint{};
		return definition;
	}

	// Returns a reference, so the empty result has to be static to outlive the call; the first
	// matching record wins.
	const std::string& SpriteList(const std::vector<CMultiSpriteButton::SAttribute>& attributes)
	{
		static const std::string none;
		for (const auto& attribute : attributes)
			if (attribute.first == "sprites")
				return attribute.second;
		return none;
	}
}

CMultiSpriteButton::CMultiSpriteButton(CGraphics& graphics, CGuiManager& manager, const SButtonDefinition& definition,
	CRenderObject* renderParent, const CGuiType* type)
	: CGuiButton(graphics, manager, PlainSpriteDefinition(definition), renderParent, SPoint{}, type)
	, m_Graphics(graphics)
{
}

CMultiSpriteButton::~CMultiSpriteButton()
{
	for (CRenderObject* sprite : m_ExtraSprites)
		m_Graphics.RemoveObject(sprite, false);
}

void CMultiSpriteButton::ApplyAttributes(const std::vector<SAttribute>& attributes)
{
	CRenderObject* own = GetSpriteObject();
	if (own == nullptr)
		return;
	const std::vector<std::string> names = StringSplit(SpriteList(attributes), ';');
	const int count = static_cast<int>(names.size());
	const SPoint button = UnpackPoint(own->GetSize());
	for (int i = 0; i < count; ++i)
	{
		CRenderObject* sprite = CreateGuiSprite(m_Graphics, names[i], own, GetTypeName());
		if (sprite == nullptr)
			continue;
		// A sprite knows its size once its texture is taken, which showing it does.
		sprite->Show();
		const SPoint size = UnpackPoint(sprite->GetSize());
		// GridOffset divides by the sprite's height, so a sprite without one must not reach it.
		if (size.x <= 0 || size.y <= 0)
		{
			m_Graphics.RemoveObject(sprite, false);
			continue;
		}
		const SPoint offset = GridOffset(i, count, button, size);
		sprite->Move(offset.x, offset.y);
		// The same frame as ShowNormal sets; later looks replace it.
		sprite->SetFrame(1);
		m_ExtraSprites.push_back(sprite);
	}
}

SPoint CMultiSpriteButton::GridOffset(int index, int count, SPoint button, SPoint sprite)
{
	// A 100 by 60 button with six 20 by 20 sprites has 3 rows, 2 columns and a spacing of (100 -
	// 20) / 2 = 40; index 4 is column 1, row 1, at (40, 20). Rows are flipped because y runs up.
	// Fewer sprites than rows give 0 columns, and the spacing is then 0 instead of a division by
	// zero.
	const int rows = std::max(button.y / sprite.y, 1);
	const int column = index / rows;
	const int row = rows - 1 - index % rows;
	const int columns = count / rows;
	const int spacing = columns >= 1 ? (button.x - sprite.x) / columns : 0;
	return SPoint{spacing * column, sprite.y * row};
}

void CMultiSpriteButton::ShowNormal()
{
	CGuiButton::ShowNormal();
	SetExtraState(1);
}

void CMultiSpriteButton::ShowPressed()
{
	CGuiButton::ShowPressed();
	SetExtraState(2);
}

void CMultiSpriteButton::ShowHover()
{
	CGuiButton::ShowHover();
	SetExtraState(3);
}

void CMultiSpriteButton::ShowDisabled()
{
	CGuiButton::ShowDisabled();
	SetExtraState(4);
}

void CMultiSpriteButton::SetExtraState(int state)
{
	for (CRenderObject* sprite : m_ExtraSprites)
		sprite->SetFrame(state);
}
