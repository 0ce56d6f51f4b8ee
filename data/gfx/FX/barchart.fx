// The bars of the bar charts: the shared buffer holds twenty bars side by side in the unit box, each vertex carrying
// its bar's number. vScreenPosWidthHeight places the unit box on the screen (x, y of its top left corner, the width
// of twenty bars, the height); each bar reads its colour (x, y, z) and its height (w, 0 to 1 of the box) from
// vColorBarheight and grows up from the box's bottom. InverseView takes screen pixels to clip space.

parameters
{
	mat4 InverseView;
	vec4 vColorBarheight[20];
	vec4 vScreenPosWidthHeight;
}

varyings
{
	flat vec4 bar;
}

vertex
{
	vec4 Bar()
	{
		bar = vColorBarheight[int(vantor_TexCoord0.x)];
		float x = vScreenPosWidthHeight.x + vantor_Position.x * vScreenPosWidthHeight.z;
		float y = vScreenPosWidthHeight.y + vScreenPosWidthHeight.w * (1.0 - vantor_Position.y * clamp(bar.w, 0.0, 1.0));
		return InverseView * vec4(x, y, 0.0, 1.0);
	}
}

fragment
{
	vec4 Colour()
	{
		return vec4(bar.rgb, 1.0);
	}
}

technique bars
{
	pass
	{
		vertex = Bar;
		fragment = Colour;
		AlphaBlendEnable = false;
		ZEnable = false;
		CullMode = None;
	}
}
