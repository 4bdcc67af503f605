/*
 * Defining USE_LOG makes main.cpp compile the Init that zeroes count.
 */
#ifndef CFG_H
#define CFG_H
#define USE_LOG 1
#define LIMIT 20
#endif
