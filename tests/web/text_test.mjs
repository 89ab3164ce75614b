// The page's reading of the program's text (web/page/text.js), under node.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  columnNames,
  featureAfter,
  keysOf,
  questionOf,
  remember,
  rowParts,
  tableSummary,
} from '../../web/page/text.js';

test('the question is the last prompt, or the heading of the menu printed last', () => {
  const cases = [
    [
      'Please enter the following for the first point: \nWhat is the x coordinate of the point? (ft) ',
      'What is the x coordinate of the point? (ft)',
    ],
    [
      '\nPlease choose one of the following options: \n(1) Basic Calculations\n(6) Quit the program\n',
      'Please choose one of the following options:',
    ],
    [
      'How many rows do you want displayed in the table? Which do you want to vary? Enter:\n(1) Angle\n(2) Velocity\n',
      'Which do you want to vary? Enter:',
    ],
    [
      'Sorry, you missed the target by a distance of 4801.8 feet.\nWould you like to take another shot? (y/n) ',
      'Would you like to take another shot? (y/n)',
    ],
    [
      'What is the x coordinate of the point? (ft) What is the y coordinate of the point? (ft) ',
      'What is the y coordinate of the point? (ft)',
    ],
    ['abc\nPlease enter a number. ', 'Please enter a number.'],
    ['The distance between the two points is 5 feet.\n\nPlease choose:\n(1) One\n\n', 'Please choose:'],
    ['', ''],
  ];
  for (const [text, question] of cases) {
    assert.equal(questionOf(text), question, JSON.stringify(text));
  }
});

test("a table's rows, its columns and its summary", () => {
  assert.deepEqual(rowParts(' 45.000           668.628'), [' ', '45.000', '           ', '668.628']);
  assert.deepEqual(rowParts('100.000          -inf'), ['', '100.000', '          ', '-inf']);
  for (const line of ['=========================', '  (MPH)           (Feet)', 'abc 1', '1.0', '']) {
    assert.equal(rowParts(line), null, line);
  }
  assert.deepEqual(columnNames('   Angle         Distance', ' (Degrees)        (Feet)'), [
    'Angle (Degrees)',
    'Distance (Feet)',
  ]);
  const columns = ['Velocity (MPH)', 'Distance (Feet)'];
  assert.equal(
    tableSummary({ columns, rows: 12345, first: ['1.000', '2.000'], last: ['3.000', '4.000'] }),
    'Artillery Table, 12,345 rows, columns Velocity (MPH) and Distance (Feet); ' +
      'first row 1.000 and 2.000; last row 3.000 and 4.000.',
  );
  assert.equal(
    tableSummary({ columns, rows: 1, first: ['1.000', '2.000'], last: ['1.000', '2.000'] }),
    'Artillery Table, 1 row, columns Velocity (MPH) and Distance (Feet); the row 1.000 and 2.000.',
  );
  assert.equal(
    tableSummary({ columns, rows: 0, first: null, last: null }),
    'Artillery Table, 0 rows, columns Velocity (MPH) and Distance (Feet).',
  );
});

test('typed text as keys: line ends send, Ctrl-D ends, escape sequences type nothing', () => {
  assert.deepEqual(keysOf('1\r\n2\x04\x7f\b\t\x1b[A\x1bOPx\x1b\x01'), [
    '1',
    'send',
    '2',
    'end',
    'erase',
    'erase',
    ' ',
    'x',
  ]);
});

test('Up and Down remember answers, not blanks, repeats or the end of input', () => {
  assert.deepEqual(['5\n', '5\n', ' \n', null, '6', '5\n'].reduce(remember, []), ['5', '6', '5']);
});

test('what is being played, from the lines that start each feature', () => {
  const cases = [
    ['\nTarget Practice\n\nPlease select a difficulty:\n', 'the main menu', 'Target Practice'],
    ['(5) Gloamstalk\n(6) Quit the program\n', 'Skyquell', 'the main menu'],
    ['         A text-based role-playing adventure!\n\nBefore we begin', 'the main menu', 'Gloamstalk'],
    ['Skyquell, Gloamstalk, and Calculations\n(4) Skyquell\n', 'Artillery Table', 'Artillery Table'],
    ['\nSkyquell\n\nPlease select a difficulty:', 'the main menu', 'Skyquell'],
  ];
  for (const [text, before, after] of cases) {
    assert.equal(featureAfter(text, before), after, JSON.stringify(text));
  }
});
