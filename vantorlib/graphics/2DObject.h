// A render object of the interface layer, with a name and a size of its own.
//
// Placed in screen pixels (origin top left, y down) inside a space centred on the screen with y up.
#pragma once

#include "graphics/RenderObject.h"

class C2DObject : public CRenderObject
{
public:
	// The size of the screen the object lives on: width in the low and height in the high 16 bits.
	explicit C2DObject(uint32_t packedScreenSize);

	// The screen position of the local matrix (GetPosition) or of the world matrix
	// (GetScreenPosition); a size of 0 x 0 from GetSize counts as the object's own size.
	void GetPosition(int& x, int& y) const override;
	void GetScreenPosition(float& x, float& y) const override;
	// As GetScreenPosition, for an object of the given packed size.
	virtual void GetScreenPositionForSize(uint32_t packedSize, float& x, float& y) const;
	// The point (x, y) of the screen maps to the corner (x - W/2, H/2 - h - y) at depth -1, in the
	// local or the world matrix.
	void SetPosition(int x, int y) override;
	void SetScreenPosition(int x, int y) override;
	// L = L x T(dx, dy, 0).
	void Move(int dx, int dy) override;
	// 1 when the point lies on the object's rectangle in the world matrix, else 0.
	float HitTest(float x, float y, const SMatrix* view, const SVector3& ray, bool orthographic) override;

	void SetRotation(float rotation) override { m_Rotation = rotation; }
	float GetRotation() const { return m_Rotation; }
	void SetScale(float scale) override { m_Scale = scale; }
	float GetScale() const override { return m_Scale; }
	bool SetName(const std::string& name) override;
	const std::string& GetName() const override { return m_Name; }
	bool AreChildrenShown() const override { return m_ChildrenShown; }
	void SetChildrenShown(bool shown) { m_ChildrenShown = shown; }
	int GetScreenWidth() const { return m_ScreenWidth; }
	int GetScreenHeight() const { return m_ScreenHeight; }

protected:
	// Whether the point lies on a box of the packed size (signed 16-bit sides) at the object's screen corner, its
	// right and bottom edges included; the corner is cut to signed and the point to unsigned 16-bit values.
	bool IsOnBoxWithEdges(float x, float y, uint32_t packedSize) const;
	// Keeps the top-left corner SetPosition placed the object at once its height has changed since (a sprite's
	// texture, shared by its type, gives it its size only while shown); an object never placed stays as it is.
	void KeepCornerAtHeight();

	// The object's own size, used by the hit test and where GetSize reports nothing.
	int16_t m_Width = 0;
	int16_t m_Height = 0;

private:
	// The corner of an object of height h at the screen point (x, y).
	SMatrix PlacedAt(int x, int y, int h);
	// The height of the object: GetSize's, or the own height when GetSize reports 0 x 0.
	int ReportedHeight() const;

	float m_Rotation = 0.0f;
	float m_Scale = 1.0f;
	float m_PositionX = 0.0f;
	float m_PositionY = 0.0f;
	// The height SetPosition placed the local matrix for; -1 while it never placed it.
	int m_PlacedHeight = -1;
	uint16_t m_ScreenWidth;
	uint16_t m_ScreenHeight;
	std::string m_Name;
	bool m_ChildrenShown = true;
};
