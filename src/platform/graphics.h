// The 640x350, 16-color, two-page graphics surface the program draws on.
//
// The operations follow the classic PC graphics library the program was
// written against: a drawing (active) page and a shown (visual) page chosen
// separately, a clipping viewport whose top-left corner is the origin of all
// drawing coordinates, a current drawing color, a fill style, a current
// position for text, and the default 8x8 bitmap font.  Coordinates are
// inclusive pixel coordinates, x to the right and y downwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

constexpr int screenWidth = 640;
constexpr int screenHeight = 350;
constexpr int pageCount = 2;

// Indexes of the standard 16-color palette.
enum Color : int {
    black = 0,
    blue = 1,
    green = 2,
    cyan = 3,
    red = 4,
    magenta = 5,
    brown = 6,
    lightGray = 7,
    darkGray = 8,
    lightBlue = 9,
    lightGreen = 10,
    lightCyan = 11,
    lightRed = 12,
    lightMagenta = 13,
    yellow = 14,
    white = 15,
};

// Fill patterns; the program only uses the solid one.
enum FillPattern : int { emptyFill = 0, solidFill = 1 };

struct FillSettings {
    int pattern = solidFill;
    int color = white;
};

// Result codes of initgraph/graphresult.
enum GraphResult : int { grOk = 0, grNotDetected = -2 };

// putimage modes; only plain copy is provided.
enum PutMode : int { copyPut = 0 };

// Start and leave graphics mode.  initgraph asks the front end to open its
// display; on failure graphresult() reports grNotDetected and
// grapherrormsg() carries the window system's reason.
void initgraph();
int graphresult();
std::string grapherrormsg(int code);
void closegraph();

void setactivepage(int page);
// Shows the page.  While flips are paced this waits for the next display
// refresh, which paces the program's animations.
void setvisualpage(int page);

void cleardevice();
void setviewport(int left, int top, int right, int bottom, bool clip);
void clearviewport();

void setcolor(int color);
int getcolor();
void setfillstyle(int pattern, int color);
FillSettings getfillsettings();

void line(int x1, int y1, int x2, int y2);
void rectangle(int left, int top, int right, int bottom);
void bar(int left, int top, int right, int bottom);
void circle(int x, int y, int radius);
void fillellipse(int x, int y, int xRadius, int yRadius);

void moveto(int x, int y);
void outtext(std::string_view text);
void outtextxy(int x, int y, std::string_view text);
int textwidth(std::string_view text);
int textheight(std::string_view text);

int getmaxx();
int getmaxy();
void getaspectratio(int& xasp, int& yasp);

// Images of screen rectangles.  An image records its own width and height,
// not its position; imagesize() is the number of bytes getimage() writes.
std::size_t imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, std::span<std::uint8_t> image);
void putimage(int left, int top, std::span<const std::uint8_t> image, int mode = copyPut);

}  // namespace platform
