/*
 * Converts between screen pixels and the centred, y-up space of the matrices. The translation row
 * holds the object's lower left corner, so the height takes part in each conversion, and setter
 * and getter agree only while it stays the same.
 */
#include "graphics/2DObject.h"

namespace
{
	int HighHalf(uint32_t packed)
	{
		return static_cast<int>(packed >> 16);
	}
}

C2DObject::C2DObject(uint32_t packedScreenSize)
	: m_ScreenWidth(static_cast<uint16_t>(packedScreenSize & 0xFFFF))
	, m_ScreenHeight(static_cast<uint16_t>(packedScreenSize >> 16))
{
}

// On an 800 x 600 screen, the point (100, 50) with height 20 gives (-300, 230, -1).
SMatrix C2DObject::PlacedAt(int x, int y, int h)
{
	m_PositionX = static_cast<float>(x);
	m_PositionY = static_cast<float>(y);
	SMatrix m;
	m.m[3][0] = static_cast<float>(x) - m_ScreenWidth / 2.0f;
	m.m[3][1] = m_ScreenHeight / 2.0f - static_cast<float>(h) - static_cast<float>(y);
	m.m[3][2] = -1.0f;
	return m;
}

int C2DObject::ReportedHeight() const
{
	const uint32_t size = GetSize();
	// Only 0 x 0 falls back to the own height; a size of 64 x 0 reports 0.
	return size == 0 ? m_Height : HighHalf(size);
}

void C2DObject::SetPosition(int x, int y)
{
	m_PlacedHeight = HighHalf(GetSize());
	m_Local = PlacedAt(x, y, m_PlacedHeight);
}

void C2DObject::KeepCornerAtHeight()
{
	if (m_PlacedHeight < 0)
		return;
	const int height = HighHalf(GetSize());
	// Growing from 0 to 20 lowers the stored bottom edge by 20, which leaves the top where it was.
	m_Local.m[3][1] += static_cast<float>(m_PlacedHeight - height);
	m_PlacedHeight = height;
}

void C2DObject::SetScreenPosition(int x, int y)
{
	m_World = PlacedAt(x, y, HighHalf(GetSize()));
}

void C2DObject::Move(int dx, int dy)
{
	SMatrix translation;
	translation.m[3][0] = static_cast<float>(dx);
	// The space has y up, so a positive dy moves the object up the screen.
	translation.m[3][1] = static_cast<float>(dy);
	m_Local = MatrixMultiply(m_Local, translation);
}

void C2DObject::GetPosition(int& x, int& y) const
{
	const float h = static_cast<float>(HighHalf(GetSize()));
	x = static_cast<int>(m_ScreenWidth / 2.0f + m_Local.m[3][0]);
	y = static_cast<int>(-(h + m_Local.m[3][1] - m_ScreenHeight / 2.0f));
}

void C2DObject::GetScreenPosition(float& x, float& y) const
{
	// Only the height is packed, as the position does not depend on the width.
	GetScreenPositionForSize(static_cast<uint32_t>(ReportedHeight()) << 16, x, y);
}

void C2DObject::GetScreenPositionForSize(uint32_t packedSize, float& x, float& y) const
{
	x = m_ScreenWidth / 2.0f + m_World.m[3][0];
	// Undoes PlacedAt: with 230 stored, height 20 and a screen height of 600, y is -(230 - 300 +
	// 20) = 50.
	y = -(m_World.m[3][1] - m_ScreenHeight / 2.0f + static_cast<float>(HighHalf(packedSize)));
}

float C2DObject::HitTest(float x, float y, const SMatrix*, const SVector3&, bool)
{
	const int left = static_cast<int16_t>(static_cast<int>(m_World.m[3][0]));
	const int top = static_cast<int16_t>(static_cast<int>(-m_World.m[3][1]));
	const bool inside = left <= x && x <= left + m_Width && top <= y && y <= top + m_Height;
	return inside ? 1.0f : 0.0f;
}

bool C2DObject::SetName(const std::string& name)
{
	m_Name = name;
	return true;
}

bool C2DObject::IsOnBoxWithEdges(float x, float y, uint32_t packedSize) const
{
	float cornerX = 0.0f;
	float cornerY = 0.0f;
	GetScreenPosition(cornerX, cornerY);
	const int cx = static_cast<int16_t>(static_cast<int>(cornerX));
	const int cy = static_cast<int16_t>(static_cast<int>(cornerY));
	// A coordinate of -1 becomes 65535, beyond the largest possible edge of 32767 + 32767, so it
	// misses even a box that starts off the screen.
	const int px = static_cast<uint16_t>(static_cast<int>(x));
	const int py = static_cast<uint16_t>(static_cast<int>(y));
	const int width = static_cast<int16_t>(packedSize & 0xFFFF);
	const int height = static_cast<int16_t>(packedSize >> 16);
	return cx <= px && px <= cx + width && cy <= py && py <= cy + height;
}
