// Unit status squares on the map: a camera-facing plate (tex0) tinted by the unit's StatusColor and cut by the mask
// (tex1), whose alpha shows how much of the plate is filled. WorldMatrix turns the square to the camera at the unit.

parameters
{
	mat4 ViewProjectionMatrix;
	mat4 WorldMatrix;
	vec4 StatusColor = vec4(1.0, 1.0, 1.0, 1.0);
	sampler2D tex0 { AddressU = Clamp; AddressV = Clamp; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D tex1 { AddressU = Clamp; AddressV = Clamp; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
}

varyings
{
	vec2 uv;
}

vertex
{
	vec4 Status()
	{
		uv = vantor_TexCoord0.xy;
		return ViewProjectionMatrix * (WorldMatrix * vantor_Position);
	}
}

fragment
{
	vec4 Plate()
	{
		vec4 colour = texture(tex0, uv) * StatusColor;
		return vec4(colour.rgb, colour.a * texture(tex1, uv).a);
	}
}

technique standard
{
	pass
	{
		vertex = Status;
		fragment = Plate;
		AlphaBlendEnable = true;
		SrcBlend = SrcAlpha;
		DestBlend = InvSrcAlpha;
		ZEnable = true;
		ZWriteEnable = false;
		CullMode = None;
	}
}
