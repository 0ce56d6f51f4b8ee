// A position on the map in fractions of a pixel, as text and model positions are read and written.
#pragma once

#include "map/Point.h"
#include "script/Persistent.h"

class CPointF : public CPersistent
{
public:
	CPointF() = default;
	CPointF(float x, float y) : m_X(x), m_Y(y) {}
	explicit CPointF(const CPoint& point) : m_X(static_cast<float>(point.x)), m_Y(static_cast<float>(point.y)) {}
	CPointF(const CPointF&) = default;
	CPointF& operator=(const CPointF&) = default;
	CPointF& operator=(const CPoint& point);

	float GetX() const { return m_X; }
	float GetY() const { return m_Y; }
	// Each coordinate cut toward zero.
	CPoint ToPoint() const;
	bool operator==(const CPointF& other) const { return m_X == other.m_X && m_Y == other.m_Y; }

	// "x" and then "y".
	void WriteMembers(CScriptWriter& writer) const override;
	// "x" and "y"; other keys are skipped.
	void ReadMember(CScriptReader& reader, int keyword) override;

private:
	float m_X = 0.0f;
	float m_Y = 0.0f;
};
