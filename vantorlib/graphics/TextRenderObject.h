// A text in one font inside a box anchored to a reference area: the texts of the interface's instant text boxes and list boxes.
#pragma once

#include <string>

#include "graphics/2DGfxObject.h"
#include "graphics/Font.h"

class CGraphics;

class CTextRenderObject : public C2DGfxObject
{
public:
	// Anchors of the box in the reference area.
	enum EOrientation
	{
		UPPER_LEFT = 0,
		UPPER_RIGHT = 1,
		LOWER_LEFT = 2,
		LOWER_RIGHT = 3,
		CENTER = 4,
		CENTER_UP = 5,
		CENTER_DOWN = 6,
	};

	// The font is looked up by name among the fonts, then the bitmap fonts; a name found in neither leaves the
	// object without font, drawing nothing. The text is fitted to the box when fitText is set; then a box width
	// or height of 0 becomes 200.
	CTextRenderObject(CGraphics& graphics, const std::string& fontName, const STextPair& boxPosition, int boxWidth, int boxHeight,
		const std::string& text, const STextPair& border, int format, int orientation, const STextPair& referenceSize, bool fitText,
		bool clickThrough);

	C2DGfxType* GetGfxType() const override { return nullptr; }
	// Stores the text, fitted to the box when fitting is on: by the font's line wrapping when shorten is set.
	void SetText(const std::string& text, bool shorten);
	// A font given replaces the object's; the alignment becomes format.
	void SetText(CGraphics* graphics, const std::string& text, CFont* font, int format) override;
	void SetPosition(int x, int y) override { m_BoxPosition = STextPair{x, y}; }
	void GetScreenPosition(float& x, float& y) const override;
	// The measured text, at least as wide as the box.
	uint32_t GetSize() const override;
	// 1 strictly inside the box, else 0; never a hit when click-through.
	float HitTest(float x, float y, const SMatrix* view, const SVector3& ray, bool orthographic) override;
	void Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float, int16_t) override;

	const std::string& GetText() const { return m_Text; }
	int GetBoxWidth() const { return m_BoxWidth; }
	int GetBoxHeight() const { return m_BoxHeight; }
	CFont* GetFont() const { return m_Font; }
	STextPair GetBoxPosition() const { return m_BoxPosition; }
	STextPair GetBorder() const { return m_Border; }
	STextPair GetReferenceSize() const { return m_ReferenceSize; }
	int GetOrientation() const { return m_Orientation; }
	int GetFormat() const { return m_Format; }
	// The rectangle (x, y, width, height) handed to the font at the last draw, then moved to the world position.
	const SRect& GetDrawRect() const { return m_DrawRect; }

private:
	// The box's corner in the reference area by the orientation.
	STextPair GetAnchor() const;

	CGraphics& m_Graphics;
	std::string m_Text;
	CColor m_TextColor;
	STextPair m_BoxPosition;
	STextPair m_Border;
	int m_BoxWidth;
	int m_BoxHeight;
	int m_Orientation;
	int m_Format;
	STextPair m_ReferenceSize;
	bool m_FitText;
	CFont* m_Font;
	SRect m_DrawRect;
	bool m_ClickThrough;
};
