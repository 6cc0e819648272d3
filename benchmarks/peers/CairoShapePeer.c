/* Fills the shapes of bench_shape_picture with cairo, anti-aliased, into an
 * ARGB image surface of the shape's size (a new one each time, as a picture
 * of ours is made), on one thread, and prints milliseconds a picture, the
 * best of five runs, for each shape and side; the open pencil lines are
 * stroked 1 and 20 px wide with round caps and joins, as our pen draws them.
 * Built natively (not for Windows) by scripts/bench-peers.
 */
#include <cairo.h>
#include <math.h>
#include <stdio.h>
#include <time.h>

static double Now(void)
{
    struct timespec t;
    timespec_get(&t, TIME_UTC);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

enum { kPencilPoints = 301 };

/* The pencil line's points in 0..1000: the benchmark's formula. */
static void PencilPoint(int i, double* x, double* y)
{
    const double t = (double)i / (kPencilPoints - 1);
    *x = 1000 * t;
    *y = 500 + 380 * sin(t * 2 * 3.14159265358979 * 1.5) + 70 * sin(i * 0.9);
}

/* Kinds as the benchmark numbers them: 0 star, 1 ellipse, 2 rectangle,
 * 3 circle of cubics (the ellipse again, from a path of curves), 4 and 5 an
 * open pencil line of cubics (inside the 12 px margin an open line has). */
static void Trace(cairo_t* cr, int kind, double side)
{
    const double s = side / 1000.0;
    if (kind >= 4) {
        const double margin = 12, inner = (side - 2 * margin) / 1000.0;
        double p[kPencilPoints][2];
        for (int i = 0; i < kPencilPoints; ++i) {
            PencilPoint(i, &p[i][0], &p[i][1]);
            p[i][0] = margin + p[i][0] * inner;
            p[i][1] = margin + p[i][1] * inner;
        }
        cairo_move_to(cr, p[0][0], p[0][1]);
        for (int i = 1; i + 2 < kPencilPoints; i += 3)
            cairo_curve_to(cr, p[i][0], p[i][1], p[i + 1][0], p[i + 1][1], p[i + 2][0], p[i + 2][1]);
        return;
    }
    if (kind == 0) {
        for (int i = 0; i < 10; ++i) {
            const double a = 3.14159265358979 * i / 5;
            const double r = i % 2 == 0 ? 500 : 200;
            const double x = (500 + r * sin(a)) * s, y = (500 - r * cos(a)) * s;
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
    } else if (kind == 2) {
        cairo_rectangle(cr, 0, 0, side, side);
    } else {
        const double k = 0.5523 * 500;
        cairo_move_to(cr, 500 * s, 0);
        cairo_curve_to(cr, (500 + k) * s, 0, 1000 * s, (500 - k) * s, 1000 * s, 500 * s);
        cairo_curve_to(cr, 1000 * s, (500 + k) * s, (500 + k) * s, 1000 * s, 500 * s, 1000 * s);
        cairo_curve_to(cr, (500 - k) * s, 1000 * s, 0, (500 + k) * s, 0, 500 * s);
        cairo_curve_to(cr, 0, (500 - k) * s, (500 - k) * s, 0, 500 * s, 0);
    }
    cairo_close_path(cr);
}

static double PictureMs(int kind, int side)
{
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const double start = Now();
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
        cairo_t* cr = cairo_create(surface);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
        cairo_set_source_rgb(cr, 200 / 255.0, 120 / 255.0, 60 / 255.0);
        Trace(cr, kind, side);
        if (kind >= 4) {
            cairo_set_line_width(cr, kind == 4 ? 1 : 20);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        } else {
            cairo_fill(cr);
        }
        cairo_surface_flush(surface);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        const double t = (Now() - start) * 1000;
        if (t < best)
            best = t;
    }
    return best;
}

int main(void)
{
    static const int sides[] = {400, 800, 1150, 1600};
    for (int kind = 0; kind < 6; ++kind)
        for (int i = 0; i < 4; ++i)
            printf("%d/%d %.3f\n", kind, sides[i], PictureMs(kind, sides[i]));
    return 0;
}
