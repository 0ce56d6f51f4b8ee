// A pixel position of the map: centres, corners and crossing points of provinces.
#pragma once

struct CPoint
{
	int x = 0;
	int y = 0;

	void Assign(const CPoint& other) { *this = other; }
	CPoint& operator+=(const CPoint& other)
	{
		x += other.x;
		y += other.y;
		return *this;
	}
	CPoint operator+(const CPoint& other) const { return CPoint{x + other.x, y + other.y}; }
	bool operator==(const CPoint&) const = default;
};
