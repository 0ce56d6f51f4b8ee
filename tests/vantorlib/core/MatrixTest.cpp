/*
 * Checks the matrix helpers under the row-vector convention: vectors stand to the left,
 * translation is in row 3, and the left factor of a product acts first. Results made of small
 * whole numbers are compared exactly, while turned vectors get a small tolerance. Several tests
 * hand in a matrix that is already filled, to show that the function overwrites all of it.
 */
#include <gtest/gtest.h>

#include "core/Matrix.h"

namespace
{
	const float HALF_PI = 1.57079632679f;

	SMatrix Sample()
	{
		// Sixteen different values, so a swapped row and column cannot go unnoticed.
		return SMatrix{{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}};
	}

	void ExpectMatrixEq(const SMatrix& a, const SMatrix& b)
	{
		for (int i = 0; i < 4; ++i)
			for (int j = 0; j < 4; ++j)
				EXPECT_EQ(a.m[i][j], b.m[i][j]) << "row " << i << " column " << j;
	}
}

TEST(Matrix, IdentityOnEitherSideLeavesTheProductUnchanged)
{
	SMatrix identity;
	// Filled with threes first, so SetIdentity has to replace them.
	SetDiagonal(identity, 3.0f);
	SetIdentity(identity);
	ExpectMatrixEq(MatrixMultiply(identity, Sample()), Sample());
	ExpectMatrixEq(MatrixMultiply(Sample(), identity), Sample());
}

TEST(Matrix, DiagonalClearsEverythingElse)
{
	SMatrix m = Sample();
	SetDiagonal(m, 2.0f);
	for (int i = 0; i < 4; ++i)
		for (int j = 0; j < 4; ++j)
			EXPECT_EQ(m.m[i][j], i == j ? 2.0f : 0.0f);
}

TEST(Matrix, ProductAppliesTheLeftMatrixFirst)
{
	SMatrix scale;
	SetDiagonal(scale, 2.0f);
	// SetDiagonal also put 2 in the corner, which would double w and with it the later
	// translation.
	scale.m[3][3] = 1.0f;
	SMatrix move;
	// A new SMatrix starts as the identity, so this entry alone makes it a pure move along x.
	move.m[3][0] = 5.0f;
	// (1, 0, 0) scaled to (2, 0, 0), then moved to (7, 0, 0); the other order gives (12, 0, 0).
	EXPECT_EQ(TransformVector4({1, 0, 0, 1}, MatrixMultiply(scale, move)).x, 7.0f);
	EXPECT_EQ(TransformVector4({1, 0, 0, 1}, MatrixMultiply(move, scale)).x, 12.0f);
}

TEST(Matrix, VectorTimesMatrixTakesTheRowsItsComponentsSelect)
{
	SVector4 fourth = TransformVector4({0, 0, 0, 1}, Sample());
	EXPECT_EQ(fourth.x, 13.0f);
	EXPECT_EQ(fourth.y, 14.0f);
	EXPECT_EQ(fourth.z, 15.0f);
	EXPECT_EQ(fourth.w, 16.0f);
	// Adds rows 0 and 1: x is 1 + 5 and w is 4 + 8.
	SVector4 sum = TransformVector4({1, 1, 0, 0}, Sample());
	EXPECT_EQ(sum.x, 6.0f);
	EXPECT_EQ(sum.w, 12.0f);
}

TEST(Matrix, QuarterTurnsMapTheAxesAsRowVectors)
{
	// Each axis turns into the next: x to y about z, y to z about x, z to x about y.
	struct
	{
		void (*rotation)(SMatrix&, float);
		SVector4 in;
		SVector4 out;
	} cases[] = {
		{RotationZ, {1, 0, 0, 1}, {0, 1, 0, 1}},
		{RotationX, {0, 1, 0, 1}, {0, 0, 1, 1}},
		{RotationY, {0, 0, 1, 1}, {1, 0, 0, 1}},
	};
	for (const auto& c : cases)
	{
		// Values left over from the sample would show in the turned vector.
		SMatrix m = Sample();
		c.rotation(m, HALF_PI);
		SVector4 v = TransformVector4(c.in, m);
		EXPECT_NEAR(v.x, c.out.x, 1e-6f);
		EXPECT_NEAR(v.y, c.out.y, 1e-6f);
		EXPECT_NEAR(v.z, c.out.z, 1e-6f);
		// Exact, because no sine or cosine enters w.
		EXPECT_EQ(v.w, c.out.w);
	}
}

TEST(Matrix, ThreeByThreeRotationsAreTheUpperBlocks)
{
	void (*rotations[])(SMatrix&, float) = {RotationX, RotationY, RotationZ};
	void (*blocks[])(SMatrix3&, float) = {RotationX3, RotationY3, RotationZ3};
	for (int axis = 0; axis < 3; ++axis)
	{
		SMatrix full;
		rotations[axis](full, 0.3f);
		SMatrix3 block;
		blocks[axis](block, 0.3f);
		for (int i = 0; i < 3; ++i)
			for (int j = 0; j < 3; ++j)
				EXPECT_EQ(block.m[i][j], full.m[i][j]) << "axis " << axis;
	}
}

TEST(Matrix, RotatingTheUpperBlockKeepsTheTranslationRow)
{
	SMatrix m;
	m.m[3][0] = 5.0f;
	m.m[3][1] = 6.0f;
	m.m[3][2] = 7.0f;
	RotateUpperX(m, 0.7f);
	EXPECT_EQ(m.m[3][0], 5.0f);
	EXPECT_EQ(m.m[3][1], 6.0f);
	EXPECT_EQ(m.m[3][2], 7.0f);
	EXPECT_EQ(m.m[3][3], 1.0f);
	// The upper part of m was the identity, so turning it must give the plain rotation.
	SMatrix expected;
	RotationX(expected, 0.7f);
	for (int i = 0; i < 3; ++i)
		for (int j = 0; j < 4; ++j)
			EXPECT_EQ(m.m[i][j], expected.m[i][j]);
}

TEST(Matrix, SineIsRoundedToFloat)
{
	EXPECT_EQ(SinF(0.0f), 0.0f);
	// HALF_PI is not exactly a quarter turn, but its sine is so close to 1 that rounding to float
	// gives 1.
	EXPECT_EQ(SinF(HALF_PI), 1.0f);
	EXPECT_FLOAT_EQ(SinF(-0.5f), -0.47942554f);
}

TEST(Matrix, ANormalIsTurnedWithoutTheTranslation)
{
	SMatrix turn;
	RotationZ(turn, 1.5707963f);
	// If the translation were applied, x and y would be off by 5 and 6.
	turn.m[3][0] = 5.0f;
	turn.m[3][1] = 6.0f;
	const SVector3 turned = TransformNormal({1.0f, 0.0f, 2.0f}, turn);
	EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
	EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
	EXPECT_FLOAT_EQ(turned.z, 2.0f);
}
